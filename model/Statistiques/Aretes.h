#pragma once
// The edges of the mesh, matched exactly: how many facets use each one and in which direction.
//
// Two corners are the same vertex when their coordinates have the same 64-bit double bits, -0 and
// +0 being the same value (the mesh stores doubles; nothing is rounded or welded by a distance). An
// edge is its two ends, the smaller by their bits first; two uses are of the same edge when those
// 48 bytes are equal. A facet with two corners at the same vertex has no edge of its own (its edges
// either have one end or are used once each way by the facet itself) and is left out; the facet
// measures count it among the degenerate ones.
//
// An edge used by one facet only is open, by three or more non-manifold; one used by two facets in
// the same direction shows the two facets wound against each other (inconsistent orientation).
//
// How: every use is spread over partitions by the top bits of a 64-bit hash of its two ends, the
// same for both directions; inside a partition the uses are ordered by 24 more bits of that hash,
// so that the uses of one edge come together, and each group sharing those bits is told apart by
// the exact ends. Memory, while the edges are matched: 8 bytes for each edge use (24 bytes a
// facet), and 4 bytes for each pair of a run of facets and a partition (at most 256 x 2^16),
// mapped for the computation and returned at its end.

#include "model/Statistiques/Vue_Facettes.h"

#include <cstdint>

struct Comptes_Aretes {
    std::int64_t Aretes = 0;            // distinct edges
    std::int64_t Ouvertes = 0;          // used by one facet
    std::int64_t Non_Manifold = 0;      // used by three facets or more
    std::int64_t Mal_Orientees = 0;     // used by two facets in the same direction
    std::int64_t Facettes_Ecrasees = 0; // facets left out: two corners at the same vertex
};

// Over the facets whose corners are stored (the first facettes.Completes).
Comptes_Aretes Compte_Aretes(const Vue_Facettes& facettes);
