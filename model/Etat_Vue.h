#pragma once
// The process-wide view state: one record, zero at process start; the start-up gives the start-up
// values. Its values go by their own names too, each a reference to its field of the one record.

#include "geometry/Constantes.h" // PI and Rad_Deg, set at start-up

#include <cstdint>

struct Etat_Vue {
    float Rot_X = 0.0F; // degrees
    float Rot_Y = 0.0F;
    float Rot_Z = 0.0F;
    float Trans_V = 0.0F; // pan along the model's z axis, model units
    float Trans_H = 0.0F; // pan along the model's x and y axes alike, model units
    float Old_X = 0.0F;   // pointer position at the last move with a button down, view pixels
    float Old_Y = 0.0F;
    float Echelle = 0.0F;           // uniform scale
    double Pas_Zoom = 0.0;          // change of Echelle for one zoom step
    std::int16_t Grille_Taille = 0; // grid half-width, model units; 0 only before the first Reset_Vue
    std::int16_t Grille_Pas = 0;    // grid step base: lines stand 10 x Grille_Pas apart
    float Alpha = 0.0F;             // facet opacity, 0 clear to 1 opaque
    std::int32_t Num_Selection = 0; // selected facet number (index + 1), 0 for none

    friend bool operator==(const Etat_Vue&, const Etat_Vue&) = default;
};

// The one view state of the process. A window handler saves and restores it by copying it
// (ui/Garde_Echec.h).
extern Etat_Vue Vue_Courante;

inline float& Rot_X = Vue_Courante.Rot_X;
inline float& Rot_Y = Vue_Courante.Rot_Y;
inline float& Rot_Z = Vue_Courante.Rot_Z;
inline float& Trans_V = Vue_Courante.Trans_V;
inline float& Trans_H = Vue_Courante.Trans_H;
inline float& Old_X = Vue_Courante.Old_X;
inline float& Old_Y = Vue_Courante.Old_Y;
inline float& Echelle = Vue_Courante.Echelle;
inline double& Pas_Zoom = Vue_Courante.Pas_Zoom;
inline std::int16_t& Grille_Taille = Vue_Courante.Grille_Taille;
inline std::int16_t& Grille_Pas = Vue_Courante.Grille_Pas;
inline float& Alpha = Vue_Courante.Alpha;
inline std::int32_t& Num_Selection = Vue_Courante.Num_Selection;

// Fits grid size and step, scale and zoom step to the bounding box and centres the pan.
// Fails with an overflow for a box too large (or empty); the values set before the failing step stay.
void Maj_Param_Visu();

// The view reset: rotations 30, 0, 45 about y, x, z; the default view at the first call, else the fit.
void Reset_Vue();

// The start-up: the view state back to its process-start values, PI, Rad_Deg and Alpha = 1 set,
// then the first Reset_Vue, which gives the default view and cannot fail. The viewer's window runs
// it at its Load; nubrik-info, the suites, the benchmarks and the fuzzer run it for a view "as at
// start".
void Demarre_Vue();
