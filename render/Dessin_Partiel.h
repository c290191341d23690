#pragma once
// The part of a frame that a change of the selected facet touches: the window rectangle of a facet,
// and the mesh drawn again for one rectangle only.

#include "model/Maillage.h"
#include "render/Blocs_Facettes.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdint>

// A rectangle of window pixels [X0, X1) x [Y0, Y1), rows counted up from the bottom.
struct Rectangle_Ecran {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Vide() const { return X1 <= X0 || Y1 <= Y0; }
    void Ajoute(const Rectangle_Ecran& r);
};

// The pixels facet `numero` (from 1) can colour under `modele`, `projection` and `viewport`, inside
// the drawable of size `dessinable`: those whose centres its filled triangle can cover, or with
// `contour` those its outline can light, with a margin for rounding; the whole drawable when a vertex
// lies at or behind the eye or is not finite; empty for a number with no stored facet.
Rectangle_Ecran Rectangle_Facette(const Geometrie& G, std::int32_t numero, const double (&modele)[16],
                                  const double (&projection)[16], const std::array<GLint, 4>& viewport,
                                  const std::array<int, 2>& dessinable, bool contour);

// `projection` restricted to the window rectangle `r` (as gluPickMatrix restricts it), widened by a
// margin: every primitive that can light a pixel of `r` (a triangle covering its centre, a line
// passing within a pixel of it) meets its clip volume.
void Projection_Rectangle(const Rectangle_Ecran& r, const std::array<GLint, 4>& viewport,
                          const double (&projection)[16], double (&resultat)[16]);

// Draws in increasing number, with their colours, each drawable facet that can meet the clip volume
// of `projection` (under the current modelview matrix), then in hidden-line mode their black
// outlines: within that volume, the pixels the whole mesh draws. The facets go from client arrays of
// their vertices and normals as 32-bit floats, a few draws in all. Leaves the current normal and
// colour as the whole mesh leaves them.
void Dessine_Piece_Partielle(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                             const double (&projection)[16]);
