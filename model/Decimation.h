#pragma once
// A mesh thinned to a subset of its facets, for pictures too small to show them all.

#include "model/Maillage.h"

#include <cstdint>

// Keeps facets 0, pas, 2 pas, ... of those whose normal and three vertices are stored, in their
// order, and drops the others: each array then ends one element past the last facet kept, as the
// reader leaves it. `pas` 1 changes nothing.
void Garde_Une_Facette_Sur(Geometrie& G, std::int64_t pas);
