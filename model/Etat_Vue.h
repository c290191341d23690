#pragma once
// The process-wide view state, zero at process start; the window's start-up and Reset_Vue give
// the start-up values.

#include "geometry/Constantes.h" // PI and Rad_Deg, set at start-up

#include <cstdint>

extern float Rot_X; // degrees
extern float Rot_Y;
extern float Rot_Z;
extern float Trans_V; // pan along the model's z axis, model units
extern float Trans_H; // pan along the model's x and y axes alike, model units
extern float Old_X;   // pointer position at the last move with a button down, view pixels
extern float Old_Y;
extern float Echelle;              // uniform scale
extern double Pas_Zoom;            // change of Echelle for one zoom step
extern std::int16_t Grille_Taille; // grid half-width, model units
extern std::int16_t Grille_Pas;    // grid step base: lines stand 10 x Grille_Pas apart
extern float Alpha;                // facet opacity, 0 clear to 1 opaque
extern std::int32_t Num_Selection; // selected facet number (index + 1), 0 for none

// Fits grid size and step, scale and zoom step to the bounding box and centres the pan.
// Fails with an overflow for a box too large (or empty); the values set before the failing step stay.
void Maj_Param_Visu();

// The view reset: rotations 30, 0, 45 about y, x, z; the default view at the first call, else the fit.
void Reset_Vue();
