#pragma once
// The mesh converted into the compact vertex arrays that flat-shaded frames draw from, with no GL
// call: only the vertices the triangles and the black outlines name, each once, and their indices,
// in blocks of at most 65536 vertices named by 16-bit indices.
// Beside it: Conversion_Tableaux writes the arrays of three vertices a facet that the other frames
// need, Tampons_GL makes the buffer objects, Dessin_Tableaux draws from them.

#include "model/Maillage.h"

#include <cstdint>
#include <vector>

// One vertex: its position and the normal it is lit with, as 32-bit floats.
struct Sommet_Compact {
    float position[3];
    float normale[3];
};
static_assert(sizeof(Sommet_Compact) == 6 * sizeof(float));

// The facets from `premiere_facette` up to the next block's first, whose indices count from vertex
// `premier_sommet`: they name `nombre_sommets` vertices from there.
struct Bloc_Compact {
    std::int64_t premiere_facette = 0;
    std::int64_t premier_sommet = 0;
    std::int64_t nombre_sommets = 0;
};

inline constexpr std::int64_t Sommets_Par_Bloc_Max = 65536;

struct Disposition_Compacte {
    std::int64_t nombre_sommets = 0;
    std::vector<Bloc_Compact> blocs; // in facet order, the first from facet 0
};

// Writes facets [0, d) of G (d >= 1): at `sommets`, which has room for 3d, the vertices; at
// `indices` three vertex numbers a facet and at `lignes` the outline's three segments as six, each
// counted from its block's first vertex. Under flat shading only the last corner's lighting colours
// a triangle: each facet's last corner is a vertex of its own with the facet's normal, and its
// first two name a vertex of the same block at exactly the same position when one was seen among
// the last few hundred facets (a vertex of its own otherwise), so that the triangles are those of
// the facets and the renderer lights each shared corner once. The segments use the same corners;
// each ends at the vertex that colours it, which may be another facet's: exact for the black
// outlines only, since black lit under an ordinary normal is black, so corners are shared only
// between facets whose normals are ordinary numbers (finite, not near zero or overflow). Large
// meshes are converted in slices side by side, as Remplit_Tableaux does, each starting a block.
// Memory exhausted: std::bad_alloc.
Disposition_Compacte Remplit_Compact(Sommet_Compact* sommets, std::uint16_t* indices, std::uint16_t* lignes,
                                     const Geometrie& G, std::int64_t d);
