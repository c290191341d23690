#pragma once
// The facets of a Geometrie as the statistics read them: the corners of facet k at 3k, 3k + 1 and
// 3k + 2 and its stored normal at k, checked once against the arrays' sizes.

#include "geometry/Point3D.h"
#include "model/Maillage.h"

#include <cstddef>

struct Vue_Facettes {
    const Point3D* Sommets = nullptr;
    const Point3D* Normales = nullptr;
    std::size_t Nb_Facettes = 0; // Nb_Facettes of the geometry
    std::size_t Completes = 0;   // the first facets, whose three corners are all stored
    std::size_t Nb_Normales = 0; // the first facets, whose normal is stored
};

// A facet past Completes is the last one of a file cut inside it: its corners are taken as
// (0, 0, 0), as the reader leaves a facet whose vertices it never read.
Vue_Facettes Vue_De(const Geometrie& G);
