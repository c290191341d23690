#pragma once
// The selection pass in two rounds with few names: the facets that can meet the pick region in
// groups, each group under one name, then the facets of the nearest group each under its number.
// A record's minimum depth is the least over the primitives drawn under its name, so the group that
// holds the nearest facet is the nearest group (the first of equal depth holds the first such
// facet), and the second round finds that facet as the pass with a name per facet finds it: the
// same facet, with far fewer name changes, each of which costs GL a draw of its own.

#include "model/Maillage.h"
#include "render/Blocs_Facettes.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

struct Groupes_Selection {
    Candidates candidates;  // of the first round, kept for the second
    std::size_t taille = 1; // facets per group
    std::size_t Nombre() const { return (candidates.Facettes.size() + taille - 1) / taille; }
};

// In GL's selection mode, under the frame's matrices: finds the facets that can meet the clip volume
// and sends them in increasing number, in at most `groupes_max` groups of equal size (but the last),
// group g under the name g + 1. Leaves the current normal and colour as the pass with a name per
// facet leaves them; the hidden-line outlines, which have no name and never win, are not sent.
void Dessine_Groupes(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                     Groupes_Selection& groupes, std::size_t groupes_max);

// The same, for the facets of group `g` alone, each under its number.
void Dessine_Groupe(const Maillage& M, const std::int16_t& mode, const Groupes_Selection& groupes,
                    std::size_t g);
