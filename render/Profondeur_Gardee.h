#pragma once
// The depth a kept frame left, and the facets it shows cannot be seen through: where a frame is
// drawn again over a rectangle of it, a facet farther than every pixel it can reach there takes no
// part. A pixel shows the last fragment drawn at the least depth that reached it (a depth test of
// GL_LESS or GL_LEQUAL, depth writes on): fragments farther than that depth never show, nor change
// which one shows, so leaving them out draws the same pixels and the same depths.

#include "model/Maillage.h"
#include "render/Dessin_Partiel.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

// The kept depth over a rectangle, with how the frame mapped the mesh to the window.
struct Profondeur_Rectangle {
    const std::uint32_t* z = nullptr; // the drawable's depths as GL_UNSIGNED_INT, rows bottom first
    int largeur = 0;                  // of the drawable
    Rectangle_Ecran r;                // inside the drawable
    std::array<double, 16> projection{};
    std::array<GLint, 4> viewport{};
    std::array<double, 2> plage{0, 1}; // GL_DEPTH_RANGE
};

// Reads the depth of the drawable's back buffer, `largeur` x `hauteur`, into `z`.
void Lit_Profondeur(std::vector<std::uint32_t>& z, int largeur, int hauteur);

// Whether the current depth test shows at each pixel the nearest fragment that reached it, and the
// polygon offset keeps every filled fragment at least as far as its triangle's nearest vertex.
bool Profondeur_Masque();

// Removes from `facettes` those that light no pixel of the rectangle, or are farther than the kept
// depth of every pixel of it they can reach, under the modelview matrix `modele`. With `lignes`, a
// facet's outline is drawn too (it reaches a little farther than its fill). Facets with a vertex at
// or behind the eye, or reaching many pixels, stay.
void Retire_Derriere(std::vector<std::int32_t>& facettes, const Geometrie& G, const double (&modele)[16],
                     const Profondeur_Rectangle& p, bool lignes);
