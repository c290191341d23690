#pragma once
// The window side of the model's seam: the reader prints on MessageLOG, lets the Qt events run and
// shows its failure box through the platform dialogs, with a second text under it where the user
// can do something about the failure.

#include "model/Fenetre_Modele.h"

class Panneau_Messages;

class Fenetre_Qt : public Fenetre_Modele {
  public:
    explicit Fenetre_Qt(Panneau_Messages& panneau) : panneau_(panneau) {}

    int Position_Impression() const override;
    int Hauteur_Interieure() const override;
    void Efface_Messages() override;
    void Imprime_Ligne(std::string_view texte) override;
    void Traite_Evenements() override;
    void Boite_Echec(std::string_view titre, std::string_view texte) override;
    void Boite_Echec_Chargement(std::string_view titre, std::string_view texte, std::int32_t numero) override;

    // How many failure boxes the reader has shown through this window: a load failed when it grew.
    int Echecs_Montres() const { return echecs_montres_; }

  private:
    Panneau_Messages& panneau_;
    int echecs_montres_ = 0;
};
