/*
 * Opens the part information window and refreshes it after loads. The window is a direct child of
 * the main one and is looked up by type each time, so no pointer to it is kept. Both paths fill it
 * through Montre_Piece under Execute_Garde.
 */
#include "ui/Menu_Informations.h"

#include "ui/Fenetre_Informations.h"
#include "ui/FrmVisu.h"
#include "ui/Garde_Echec.h"

#include <QAction>
#include <QMenu>

namespace {

Fenetre_Informations* Fenetre_De(FrmVisu& fenetre) {
    return fenetre.findChild<Fenetre_Informations*>(QString(), Qt::FindDirectChildrenOnly);
}

void Ouvre_Informations(FrmVisu& fenetre) {
    Fenetre_Informations* informations = Fenetre_De(fenetre);
    // Created at the first request only; later ones find the same window and refill it.
    if (informations == nullptr) {
        informations = new Fenetre_Informations(&fenetre);
    }
    // Memory exhausted while the figures are computed: the failure box, and the window stays as it was.
    Execute_Garde([&] { informations->Montre_Piece(fenetre.Nom_Fichier()); });
    informations->show();
    informations->raise();
    informations->activateWindow();
}

} // namespace

void Ajoute_Menu_Informations(FrmVisu& fenetre) {
    QMenu& menu = fenetre.mnuAffichage();
    menu.addSeparator();
    QAction* action = menu.addAction(QString::fromUtf8("&Informations sur la pièce"));
    action->setObjectName(QStringLiteral("mnuInformations"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    QObject::connect(action, &QAction::triggered, &fenetre, [&fenetre] { Ouvre_Informations(fenetre); });
}

void Informations_Apres_Chargement(FrmVisu& fenetre) {
    Fenetre_Informations* informations = Fenetre_De(fenetre);
    // A hidden window is skipped and may hold the old part's figures; Ouvre_Informations
    // recomputes them before showing it again.
    if (informations != nullptr && informations->isVisible()) {
        Execute_Garde([&] { informations->Montre_Piece(fenetre.Nom_Fichier()); });
    }
}
