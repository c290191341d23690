#pragma once
// Dialogs that answer at once from a script set by the test, and record every box shown.

#include "ui/Dialogues_Plateforme.h"

#include <deque>
#include <string>
#include <vector>

class Dialogues_Test : public Dialogues_Plateforme {
  public:
    struct Boite {
        std::string Titre;
        std::string Texte;
        Icone_Boite Icone;
        std::string Complement = {}; // the second text under the first, if any
    };
    struct Ouverture {
        std::string Titre;
        std::string Filtre;
        int Index_Filtre;
        std::string Dossier; // the folder the dialog starts in
    };

    Dialogues_Test() { plateforme::installe_dialogues(this); }
    ~Dialogues_Test() override { plateforme::installe_dialogues(nullptr); }

    void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite icone) override {
        boites.push_back(Boite{std::string(titre), std::string(texte), icone});
    }
    void Boite_Message_Complement(std::string_view titre, std::string_view texte, std::string_view complement,
                                  Icone_Boite icone) override {
        boites.push_back(Boite{std::string(titre), std::string(texte), icone, std::string(complement)});
    }
    std::string Ouvrir_Fichier(std::string_view titre, std::string_view filtre, int index,
                               std::string_view dossier) override {
        ouvertures.push_back(Ouverture{std::string(titre), std::string(filtre), index, std::string(dossier)});
        if (fichiers.empty()) {
            return {};
        }
        std::string f = fichiers.front();
        fichiers.pop_front();
        return f;
    }
    std::string Enregistrer_Fichier(std::string_view titre, std::string_view filtre, std::string_view dossier,
                                    std::string_view nom) override {
        enregistrements.push_back(
            Enregistrement{std::string(titre), std::string(filtre), std::string(dossier), std::string(nom)});
        if (destinations.empty()) {
            return {};
        }
        std::string f = destinations.front();
        destinations.pop_front();
        return f;
    }
    std::int32_t Choisir_Couleur() override {
        ++couleurs_demandees;
        return couleur;
    }

    struct Enregistrement {
        std::string Titre;
        std::string Filtre;
        std::string Dossier; // the folder the dialog starts in
        std::string Nom;     // the name it proposes
    };

    std::deque<std::string> fichiers;     // answers of the open dialog, in turn; "" once exhausted
    std::deque<std::string> destinations; // answers of the save dialog, in turn; "" once exhausted
    std::int32_t couleur = 0;             // answer of the colour chooser
    std::vector<Boite> boites;
    std::vector<Ouverture> ouvertures;
    std::vector<Enregistrement> enregistrements;
    int couleurs_demandees = 0;
};
