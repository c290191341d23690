#pragma once
// Closed triangle meshes of a few shapes, as shared vertices and facets indexing them.
// Every facet is wound counter-clockwise seen from outside, so the right-hand normal points out,
// and every edge is shared by exactly two facets.

#include "geometry/Point3D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct Maillage_Indexe {
    std::vector<Point3D> Sommets;
    std::vector<std::array<std::uint32_t, 3>> Facettes;
};

enum class Forme { Cube, Tore, Sphere, Engrenage };

// The shape named "cube", "tore", "sphere" or "engrenage"; false for any other name.
bool Forme_Nommee(std::string_view nom, Forme& forme);

// A mesh of the shape with about `facettes` facets (at least the shape's smallest mesh), whose
// overall width is `taille` model units, centred on the z axis and resting on the plane z = 0.
Maillage_Indexe Genere_Forme(Forme forme, std::size_t facettes, double taille);
