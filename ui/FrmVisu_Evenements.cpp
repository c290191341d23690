// The window's own events routed to its handlers: resize of the inner area, restore from
// minimised, key preview, and the unload.

#include "ui/FrmVisu.h"

#include "render/Surface_GL.h"
#include "ui/Codes_Entree.h"
#include "ui/Vue_Pic.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindowStateChangeEvent>

bool FrmVisu::Touche_Pour_Fenetre(QObject* objet) const {
    // A key press is delivered to the window, then forwarded to the focused control (and passed to
    // its parents when unused): it is taken once, at the focused object.
    if (objet != QGuiApplication::focusObject()) {
        return false;
    }
    if (objet == &Pic_->Surface()) {
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(objet);
    return widget != nullptr && widget->window() == this;
}

bool FrmVisu::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == centralWidget() && evenement->type() == QEvent::Resize) {
        Form_Resize();
    } else if (evenement->type() == QEvent::KeyPress && Touche_Pour_Fenetre(objet)) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        Form_KeyDown(Code_Touche(touche->key()), Shift_Touche(touche->modifiers()));
    }
    // The key is not consumed: the focused control still gets it.
    return QMainWindow::eventFilter(objet, evenement);
}

void FrmVisu::changeEvent(QEvent* evenement) {
    QMainWindow::changeEvent(evenement);
    if (evenement->type() == QEvent::WindowStateChange) {
        const auto* changement = static_cast<QWindowStateChangeEvent*>(evenement);
        // Restoring keeps the size the window had, so no resize event comes: lay out again here.
        if (changement->oldState().testFlag(Qt::WindowMinimized) && !isMinimized()) {
            Form_Resize();
        }
    }
}

void FrmVisu::closeEvent(QCloseEvent* evenement) {
    // The context stays while the reader runs under it; the close is done once the load returns.
    if (chargement_en_cours_) {
        fermeture_demandee_ = true;
        evenement->ignore();
        return;
    }
    Libere_Contexte();
    evenement->accept();
}
