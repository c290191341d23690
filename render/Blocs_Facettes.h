#pragma once
// The facets that can meet the clip volume of a projection: boxes in model space over runs of
// consecutive facets, built once per mesh, and a conservative test of boxes and facets in clip space.

#include "model/Maillage.h"
#include "render/Etendue_Piece.h"

#include <cstdint>
#include <vector>

struct Candidates {
    std::vector<std::int32_t> Facettes;
    Etendue_Piece Etendue; // of the mesh as the boxes were built for it
};

// Indexes, in increasing order, of the drawable facets that GL could report as meeting the clip
// volume of `matrice` (projection times modelview, column-major, as GL holds it). A facet is left
// out only when its three vertices lie outside one face of the volume by a margin that covers the
// rounding of GL's 32-bit arithmetic (and outside the same face of a volume three times as wide
// across, for x and y); any doubt keeps it. The boxes are rebuilt when the mesh arrays change.
// `projection` and `modele` are the two matrices as GL holds them (column-major); the clip
// coordinates are projection times modelview times the vertex.
Candidates Facettes_Candidates(const Geometrie& G, const double (&projection)[16],
                               const double (&modele)[16]);
