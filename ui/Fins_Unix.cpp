/*
 * Keeps one yes-or-no preference and reads it afresh wherever it counts: for the reader's options,
 * for the hint under a failed load and for the item's first check mark. Toggling the item writes
 * it, so the next load follows without being told.
 */
#include "ui/Fins_Unix.h"

#include "geometry/Echec.h"
#include "ui/FrmVisu.h"
#include "ui/Preferences.h"

#include <QAction>
#include <QMenu>

namespace {

const QString Cle = QStringLiteral("Fichier/Fins_Unix");

} // namespace

bool Fins_Unix_Acceptees() {
    return Lit_Preference(Cle, false).toBool();
}

void Accepte_Fins_Unix(bool oui) {
    Ecrit_Preference(Cle, oui);
}

Options_Lecture Options_Lecture_Fenetre() {
    return Options_Lecture{.Fins_Unix = Fins_Unix_Acceptees()};
}

std::string Complement_Echec_Chargement(std::int32_t numero) {
    // With the option already on, the hint would send the user to an item that is checked.
    if (numero != static_cast<std::int32_t>(Code_Echec::Fichier_Unix) || Fins_Unix_Acceptees()) {
        return {};
    }
    return "Les lignes de ce fichier finissent par LF seul. Pour le lire, cochez « Accepter les fins de "
           "ligne Unix » dans le menu Fichier, puis ouvrez-le de nouveau.";
}

QAction* Ajoute_Item_Fins_Unix(FrmVisu& fenetre) {
    QMenu& menu = fenetre.mnuFichier();
    menu.addSeparator();
    QAction* item = menu.addAction(QStringLiteral("Accepter les fins de ligne Unix"));
    item->setObjectName(QStringLiteral("mnuFinsUnix"));
    item->setCheckable(true);
    // Set before the connection below, so that showing the kept choice does not write it back.
    item->setChecked(Fins_Unix_Acceptees());
    QObject::connect(item, &QAction::toggled, item, [](bool coche) { Accepte_Fins_Unix(coche); });
    return item;
}
