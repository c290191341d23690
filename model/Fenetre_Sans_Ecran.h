#pragma once
// A headless window for the model: a message panel that records its lines, a failure box that
// records its title and text, and no events to process. Used by nubrik-info and the tests.

#include "model/Fenetre_Modele.h"

#include <climits>
#include <string>
#include <vector>

class Fenetre_Sans_Ecran : public Fenetre_Modele {
  public:
    struct Boite {
        std::string Titre;
        std::string Texte;
    };

    // `hauteur_lignes`: the panel's inner height counted in lines; the default never fills up.
    explicit Fenetre_Sans_Ecran(int hauteur_lignes = INT_MAX) : hauteur_(hauteur_lignes) {}

    int Position_Impression() const override { return static_cast<int>(lignes_.size()); }
    int Hauteur_Interieure() const override { return hauteur_; }
    void Efface_Messages() override { lignes_.clear(); }
    void Imprime_Ligne(std::string_view texte) override { lignes_.emplace_back(texte); }
    void Traite_Evenements() override { ++evenements_traites_; }
    void Boite_Echec(std::string_view titre, std::string_view texte) override {
        boites_.push_back(Boite{std::string(titre), std::string(texte)});
    }

    const std::vector<std::string>& Lignes() const { return lignes_; }
    const std::vector<Boite>& Boites() const { return boites_; }
    int Evenements_Traites() const { return evenements_traites_; }

  private:
    int hauteur_;
    std::vector<std::string> lignes_;
    std::vector<Boite> boites_;
    int evenements_traites_ = 0;
};
