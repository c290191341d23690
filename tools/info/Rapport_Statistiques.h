#pragma once
// The mesh's figures in nubrik-info's two reports: the JSON member "stats", and the text lines
// after the summary. Numbers with "." whatever the locale.

#include "tools/info/Chargement.h"

#include <nlohmann/json.hpp>

#include <ostream>

// The "stats" object: facets, bbox and size (null without a box), area, volume (null when not
// given) and volume_missing (why, or null), inward, edges, open_edges, non_manifold_edges,
// misoriented_edges, degenerate_facets, normal_mismatches, seconds.
nlohmann::ordered_json Json_Statistiques(const Figures_Piece& figures);

// The lines size, corners, area, volume, edges, defects and stats.
void Ecrit_Statistiques(std::ostream& sortie, const Figures_Piece& figures);

// Why the volume is not given, in a few English words; empty when it is.
const char* Raison_Anglaise(Raison_Sans_Volume raison);
