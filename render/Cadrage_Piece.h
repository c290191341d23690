#pragma once
// The projection narrowed to the part, for pictures where the part fills the frame (thumbnails).

#include "model/Maillage.h"

// With the context current and its projection set: the centre of the drawable facets' box is
// brought onto the line of sight at the camera's distance from the origin, then the picture is
// scaled about its centre until those facets span `largeur` x `hauteur` pixels less `marge` pixels
// on each side, in its width or its height. Both steps go into the projection matrix: the
// modelview, and with it the light in eye coordinates and the shading, stay those of the view.
// A mesh with no drawable facet leaves the projection as it is.
void Cadre_Sur_Piece(const Geometrie& G, int largeur, int hauteur, double marge);
