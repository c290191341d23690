#pragma once
// The mesh converted into the values of its vertex arrays, with no GL call: the three vertices of
// each facet and its normal repeated at each, as 32-bit floats in stored order, and the indices that
// draw the facets from them with shared corners.
// Beside it: Tampons_GL makes the buffer objects these values go into, Dessin_Tableaux draws from them.

#include "model/Maillage.h"

#include <cstddef>
#include <cstdint>

// Floats a facet takes in each of the position and normal arrays: three vertices of three.
inline constexpr std::size_t Flottants_Par_Facette = 9;

// Writes facets [0, d) of G: positions at `positions` (9 floats a facet), normals at `normales`
// (the same), at `indices` three vertex numbers a facet (vertex 3k + j is corner j of facet k), and
// at `lignes` the outline's three segments as six vertex numbers.
// Under flat shading only the last corner's lighting colours a triangle, so each facet keeps its
// own last corner, and its first two name an earlier vertex at exactly the same position when one
// was seen among the last few hundred facets: the triangles are the same, and the renderer lights
// far fewer vertices. The segments use the same corners; each ends at the vertex that colours it,
// which may then be another facet's. That is exact for the black outlines only: with no specular
// light, black lit under any ordinary normal is black, so corners are shared only between facets
// whose normals are ordinary numbers (finite, not near zero or overflow). A large mesh is split into slices
// converted side by side on helper threads, since this conversion stands between opening a file and its first
// frame; what is written does not depend on the number of slices except for which earlier equal vertex a
// corner names. With `indices` and `lignes` null, only the positions and normals are written.
void Remplit_Tableaux(float* positions, float* normales, std::uint32_t* indices, std::uint32_t* lignes,
                      const Geometrie& G, std::int64_t d);
