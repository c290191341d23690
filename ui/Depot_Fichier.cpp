#include "ui/Depot_Fichier.h"

#include "render/Surface_GL.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

Examen_Depot Refus(std::string texte) {
    return {.Accepte = false, .Chemin = {}, .Refus = std::move(texte)};
}

// The file is only read: a copy, or a link, is what the drop does. A move would let the file
// manager delete the file once the drop is done.
Qt::DropAction Action_Sure(Qt::DropActions possibles) {
    if (possibles.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    if (possibles.testFlag(Qt::LinkAction)) {
        return Qt::LinkAction;
    }
    return Qt::IgnoreAction;
}

} // namespace

Examen_Depot Examine_Depot(const QMimeData& donnees) {
    const QList<QUrl> urls = donnees.hasUrls() ? donnees.urls() : QList<QUrl>{};
    if (urls.size() > 1) {
        return Refus("Un seul fichier à la fois : " + std::to_string(urls.size()) + " fichiers déposés");
    }
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return Refus("Seul un fichier STL local peut être déposé");
    }
    const QString chemin = urls.front().toLocalFile();
    const QFileInfo info(chemin);
    if (info.suffix().compare(QLatin1String("stl"), Qt::CaseInsensitive) != 0 || info.isDir()) {
        return Refus("Pas un fichier STL (*.stl) : " + info.fileName().toStdString());
    }
    return {.Accepte = true, .Chemin = QFile::encodeName(chemin).toStdString(), .Refus = {}};
}

Depot_Fichier::Depot_Fichier(FrmVisu& fenetre)
    : QObject(&fenetre), fenetre_(fenetre), surface_(&fenetre.Pic().Surface()) {
    // The window's own surface exists only once it is shown, and the drops on it must be seen
    // before the widgets under the pointer (a text box would take a dropped path as text): the
    // filter watches the application and keeps what is meant for this window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool Depot_Fichier::Pour_Cette_Fenetre(QObject* objet) const {
    return (surface_ != nullptr && objet == surface_) ||
           (fenetre_.windowHandle() != nullptr && objet == fenetre_.windowHandle());
}

bool Depot_Fichier::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (!Pour_Cette_Fenetre(objet)) {
        return false;
    }
    if (evenement->type() == QEvent::DragLeave) {
        return true;
    }
    // A drag enter is a drag move, and a drag move a drop.
    auto* depot = static_cast<QDropEvent*>(evenement);
    const Qt::DropAction action = Action_Sure(depot->possibleActions());
    if (fenetre_.Chargement_En_Cours() || action == Qt::IgnoreAction) {
        depot->ignore();
        return true;
    }
    if (evenement->type() != QEvent::Drop) {
        // Every drag is let in, so that a drop that is refused says why.
        depot->setDropAction(action);
        depot->accept();
        return true;
    }
    const Examen_Depot examen = Examine_Depot(*depot->mimeData());
    if (!examen.Accepte) {
        depot->ignore();
        fenetre_.Affiche_Message(examen.Refus, 0);
        return true;
    }
    depot->setDropAction(action);
    depot->accept();
    // The file is read once the drop has returned: the file manager is not held for the load.
    QTimer::singleShot(0, &fenetre_,
                       [fenetre = &fenetre_, chemin = examen.Chemin] { fenetre->Ouvrir_Fichier(chemin); });
    return true;
}
