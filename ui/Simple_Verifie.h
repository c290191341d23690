#pragma once
// A 64-bit result stored into a 32-bit float view value: beyond the float range it is an overflow,
// NaN an invalid argument, never a stored infinity or NaN.

#include "geometry/Echec.h"

#include <cfloat>
#include <cmath>

inline float Simple_Verifie(double x) {
    if (std::isnan(x)) {
        Echoue(Code_Echec::Argument_Invalide);
    }
    if (std::fabs(x) > static_cast<double>(FLT_MAX)) {
        Echoue(Code_Echec::Depassement);
    }
    return static_cast<float>(x);
}
