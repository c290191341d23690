#pragma once
// The view values a handler may change, taken before it runs so that a failure can put them back.

#include <cstdint>

struct Sauvegarde_Vue {
    float Rot_X, Rot_Y, Rot_Z, Trans_V, Trans_H, Old_X, Old_Y, Echelle, Alpha;
    double Pas_Zoom;
    std::int16_t Grille_Taille, Grille_Pas;
    std::int32_t Num_Selection;

    static Sauvegarde_Vue Prend();
    void Restaure() const;
};
