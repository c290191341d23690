/*
 * Copies the global view values into a struct and writes them back. A value added to the struct
 * must be added to both functions: left out of Prend it would be saved as zero.
 */
#include "ui/Sauvegarde_Vue.h"

#include "model/Etat_Vue.h"

Sauvegarde_Vue Sauvegarde_Vue::Prend() {
    return Sauvegarde_Vue{
        .Rot_X = ::Rot_X,
        .Rot_Y = ::Rot_Y,
        .Rot_Z = ::Rot_Z,
        .Trans_V = ::Trans_V,
        .Trans_H = ::Trans_H,
        .Old_X = ::Old_X,
        .Old_Y = ::Old_Y,
        .Echelle = ::Echelle,
        .Alpha = ::Alpha,
        .Pas_Zoom = ::Pas_Zoom,
        .Grille_Taille = ::Grille_Taille,
        .Grille_Pas = ::Grille_Pas,
        .Num_Selection = ::Num_Selection,
    };
}

// Inside the member function a plain Rot_X is the saved field; `::` reaches the global.
void Sauvegarde_Vue::Restaure() const {
    ::Rot_X = Rot_X;
    ::Rot_Y = Rot_Y;
    ::Rot_Z = Rot_Z;
    ::Trans_V = Trans_V;
    ::Trans_H = Trans_H;
    ::Old_X = Old_X;
    ::Old_Y = Old_Y;
    ::Echelle = Echelle;
    ::Alpha = Alpha;
    ::Pas_Zoom = Pas_Zoom;
    ::Grille_Taille = Grille_Taille;
    ::Grille_Pas = Grille_Pas;
    ::Num_Selection = Num_Selection;
}
