// The view state, its fit to the bounding box, the view reset and the start-up.

#include "Etat_Vue.h"

#include "geometry/Fonction.h"
#include "geometry/Nombres.h"
#include "model/Maillage.h"

#include <cmath>

Etat_Vue Vue_Courante; // the start values of the record, all zero

void Maj_Param_Visu() {
    const double D = Distance(Enc_Min, Enc_Max);
    const double t = Verifie(Verifie(Verifie(Verifie(D * std::sqrt(2.0)) * 0.5) + 20.0) * 0.01);
    // Each step stores as it goes: a failure leaves the values of the steps before it.
    Grille_Taille = Vers_Entier16(t);
    if (Grille_Taille == 0) {
        Grille_Taille = 1;
    }
    Grille_Taille = Multiplie16(Grille_Taille, 100);
    Grille_Pas = Vers_Entier16(Grille_Taille / 50.0);
    Echelle = static_cast<float>(10.0 / Grille_Taille);
    Pas_Zoom = static_cast<double>(Echelle) * 0.02; // from the stored 32-bit scale
    Trans_V = 0.0F;
    Trans_H = 0.0F;
    Old_X = Trans_V;
    Old_Y = Trans_H;
}

void Reset_Vue() {
    Rot_Y = 30.0F;
    Rot_X = 0.0F;
    Rot_Z = 45.0F;
    if (Grille_Taille == 0) {
        // Only at the first call, from the window's start-up: the default view.
        Echelle = 0.005F;
        Trans_V = 0.0F;
        Trans_H = 0.0F;
        Grille_Pas = 20;
        Pas_Zoom = 0.0001;
        Grille_Taille = 1000;
    } else {
        Maj_Param_Visu();
    }
}

void Demarre_Vue() {
    Vue_Courante = Etat_Vue{};
    Rad_Deg = 180.0 / (4.0 * std::atan(1.0));
    PI = 4.0 * std::atan(1.0);
    Alpha = 1.0F;
    Reset_Vue();
}
