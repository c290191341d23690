#pragma once
// The facets that can meet the clip volume of a projection: boxes in model space over runs of
// consecutive facets, built once per mesh, and a conservative test of boxes and facets in clip space.

#include "model/Maillage.h"
#include "render/Etendue_Piece.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// A box in model space: the least and the greatest of each coordinate.
struct Boite_Modele {
    std::array<double, 3> Min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    std::array<double, 3> Max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    void Ajoute(const Point3D& P);
    void Ajoute(const Boite_Modele& b);
};

// A box kept in 32-bit floats, rounded outwards: it holds the box it was made from.
struct Boite_Simple {
    std::array<float, 3> Min{};
    std::array<float, 3> Max{};
};

// The boxes of the view's mesh (one of the view's GL resources, see Ressources_GL), made on the
// first pick after the mesh changed: level 0 has one box per run of consecutive facets, each level
// above one box per run of boxes of the level below, up to a level of a few boxes.
struct Blocs_Piece {
    Cle_Piece cle;
    bool fait = false;
    Etendue_Piece etendue;
    double borne = 0; // the largest magnitude of any vertex coordinate
    std::vector<std::vector<Boite_Simple>> niveaux;
};

struct Candidates {
    std::vector<std::int32_t> Facettes;
    Etendue_Piece Etendue; // of the mesh as the boxes were built for it
};

// Indexes, in increasing order, of the drawable facets that GL could report as meeting the clip
// volume, whose clip coordinates are `projection` times `modele` times the vertex (the two matrices
// as GL holds them, column-major). A facet is left out only when its three vertices lie outside one
// face of the volume by a margin that covers the rounding of GL's 32-bit arithmetic: GL then rejects
// it whole, before clipping (Mesa's selection and feedback clip against the volume itself, with no
// guard band), and the rasteriser lights no pixel inside it. Any doubt keeps it. The boxes in
// `blocs` are rebuilt when the mesh arrays change.
Candidates Facettes_Candidates(Blocs_Piece& blocs, const Geometrie& G, const double (&projection)[16],
                               const double (&modele)[16]);
