// The window's own events routed to its handlers: resize of the inner area, restore from
// minimised, key preview, the screen it shows on, and the unload.

#include "ui/FrmVisu.h"

#include "render/Surface_GL.h"
#include "ui/Codes_Entree.h"
#include "ui/Menu_Vues.h"
#include "ui/Vue_Pic.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

bool FrmVisu::Touche_Pour_Fenetre(QObject* objet) const {
    // A key press goes to the window, is forwarded to the focused control and passed on to its
    // parents while unused: it is taken once, where it is meant for. The view's surface takes the
    // keys itself when it holds the focus.
    if (objet == &Pic_->Surface()) {
        return QGuiApplication::focusWindow() == objet;
    }
    const auto* widget = qobject_cast<const QWidget*>(objet);
    if (widget == nullptr || widget->window() != this) {
        return false;
    }
    const QWidget* cible = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
    return widget == cible;
}

bool FrmVisu::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == centralWidget() && evenement->type() == QEvent::Resize) {
        Form_Resize();
    } else if (evenement->type() == QEvent::KeyPress && Touche_Pour_Fenetre(objet)) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        Touche_Vue_Standard(*touche);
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

void FrmVisu::showEvent(QShowEvent* evenement) {
    QMainWindow::showEvent(evenement);
    // The window's font follows the scale of its screen: the one it opens on, then each one it is
    // moved to.
    if (QWindow* fenetre = windowHandle()) {
        connect(fenetre, &QWindow::screenChanged, this, &FrmVisu::Applique_Police_Fenetre,
                Qt::UniqueConnection);
    }
    Applique_Police_Fenetre();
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
