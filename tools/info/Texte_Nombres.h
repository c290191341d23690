#pragma once
// Numbers and points in nubrik-info's text report: the shortest text that reads back to the same
// value, with "." whatever the locale.

#include "geometry/Point3D.h"

#include <charconv>
#include <string>

template <typename Reel> std::string Nombre(Reel v) {
    char tampon[32];
    return std::string(tampon, std::to_chars(tampon, tampon + sizeof tampon, v).ptr);
}

// "(x, y, z)".
std::string Texte_Point(const Point3D& p);
