#pragma once
// The mesh as the selection pass needs it: only the facets that can meet the pick region.

#include "model/Maillage.h"
#include "render/Blocs_Facettes.h"

#include <cstdint>

// In GL's selection mode, under the frame's matrices: sends, facet by facet and in increasing
// number, each facet that can meet the clip volume under its name, then in the hidden-line mode
// their outlines without a name, so that GL writes the same hit records as when the whole mesh is
// sent. Leaves the current normal and colour as the whole mesh leaves them. The facets are sorted
// with the boxes in `blocs`. `envoyees` is set to the number of facets sent under a name as soon as
// they are, a failure after them notwithstanding.
void Dessine_Piece_Restreinte(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                              std::int64_t& envoyees);
