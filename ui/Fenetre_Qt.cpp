/*
 * Forwards the reader's printing and measuring calls to the message panel, and its failure boxes
 * to the installed platform dialogs, counting each box before it opens. Letting events run can
 * call handlers in the middle of the reader's work.
 */
#include "ui/Fenetre_Qt.h"

#include "ui/Dialogues_Plateforme.h"
#include "ui/Fins_Unix.h"
#include "ui/Panneau_Messages.h"
#include "ui/Textes_Qt.h"

#include <QCoreApplication>

int Fenetre_Qt::Position_Impression() const {
    return panneau_.Position_Impression();
}

int Fenetre_Qt::Hauteur_Interieure() const {
    return panneau_.Hauteur_Interieure();
}

void Fenetre_Qt::Efface_Messages() {
    panneau_.Efface();
}

void Fenetre_Qt::Imprime_Ligne(std::string_view texte) {
    panneau_.Imprime(Vers_QString(texte));
}

void Fenetre_Qt::Traite_Evenements() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Fenetre_Qt::Boite_Echec(std::string_view titre, std::string_view texte) {
    ++echecs_montres_;
    plateforme::dialogues().Boite_Message(titre, texte, Icone_Boite::Erreur);
}

void Fenetre_Qt::Boite_Echec_Chargement(std::string_view titre, std::string_view texte, std::int32_t numero) {
    const std::string complement = Complement_Echec_Chargement(numero);
    if (complement.empty()) {
        // Boite_Echec does its own counting, so this branch must not count; the other one bypasses
        // it and counts itself.
        Boite_Echec(titre, texte);
    } else {
        ++echecs_montres_;
        plateforme::dialogues().Boite_Message_Complement(titre, texte, complement, Icone_Boite::Erreur);
    }
}
