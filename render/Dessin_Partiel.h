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

// How far beyond a primitive's extent, across and along each axis, the centres of the pixels it
// colours can lie: not at all for a filled triangle, which colours the pixels whose centres it
// covers; half a pixel for a line, which lights the pixels whose diamond it leaves (the rasteriser
// draws it as a parallelogram one pixel wide, its ends moved by up to half a pixel). An eighth of a
// pixel is added for the rounding of the vertices' window positions (GL snaps them to 1/256 of a
// pixel).
inline constexpr double Marge_Arrondi = 0.125;
inline constexpr double Marge_Ligne = 0.5;

struct Profondeur_Rectangle;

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
// their vertices and normals as 32-bit floats, a few draws in all. With `profondeur`, the kept depth
// of the rectangle drawn again, the facets it shows cannot be seen are left out (Profondeur_Gardee).
// Leaves the current normal and colour as the whole mesh leaves them.
void Dessine_Piece_Partielle(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                             const double (&projection)[16], const Profondeur_Rectangle* profondeur);
