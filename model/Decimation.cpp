#include "model/Decimation.h"

#include <algorithm>

void Garde_Une_Facette_Sur(Geometrie& G, std::int64_t pas) {
    if (pas <= 1) {
        return;
    }
    const auto n = static_cast<std::int64_t>(G.Nb_Facettes);
    const auto stockees = static_cast<std::int64_t>(
        std::min({G.Normales.Taille(), G.Centres.Taille(), G.Sommets.Taille() / 3}));
    const std::int64_t disponibles = std::clamp<std::int64_t>(n, 0, stockees);
    const std::int64_t gardees = (disponibles + pas - 1) / pas;
    // Forward: facet j takes facet j x pas, which lies at or after it.
    for (std::int64_t j = 0; j < gardees; ++j) {
        const std::int64_t i = j * pas;
        G.Normales[j] = G.Normales[i];
        G.Centres[j] = G.Centres[i];
        for (std::int64_t k = 0; k < 3; ++k) {
            G.Sommets[3 * j + k] = G.Sommets[3 * i + k];
        }
    }
    G.Normales.Redimensionne(gardees);
    G.Centres.Redimensionne(gardees);
    G.Sommets.Redimensionne(3 * gardees);
    // The element past the last facet kept is (0, 0, 0), as the reader's.
    G.Normales[gardees] = G.Centres[gardees] = G.Sommets[3 * gardees] = Point3D{};
    G.Nb_Facettes = static_cast<double>(gardees);
}
