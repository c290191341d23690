#include "model/Vues_Standard.h"

#include "model/Etat_Vue.h"

#include <cmath>
#include <numbers>

Orientation Orientation_De(Vue_Standard vue) {
    switch (vue) {
    case Vue_Standard::Dessus:
        return {0, 90, 0};
    case Vue_Standard::Dessous:
        return {0, -90, 0};
    case Vue_Standard::Face:
        return {0, 0, 90};
    case Vue_Standard::Arriere:
        return {0, 0, -90};
    case Vue_Standard::Gauche:
        return {0, 0, 180};
    case Vue_Standard::Droite:
        return {0, 0, 0};
    case Vue_Standard::Isometrique:
        // About z by 45 degrees brings the diagonal (1, -1, 1) into the plane y = 0, at atan(1 / sqrt 2)
        // above the horizontal; about y by that angle brings it onto the camera's axis.
        return {0, static_cast<float>(std::atan(1 / std::numbers::sqrt2) * 180 / std::numbers::pi), 45};
    }
    return {0, 90, 0};
}

void Oriente_Vue(Vue_Standard vue) {
    const Orientation o = Orientation_De(vue);
    Rot_X = o.Rot_X;
    Rot_Y = o.Rot_Y;
    Rot_Z = o.Rot_Z;
}
