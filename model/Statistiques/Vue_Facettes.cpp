/*
 * Turns a geometry's counts into bounds for loops over its raw arrays; a NaN, infinite or negative
 * count gives no facet.
 */
#include "model/Statistiques/Vue_Facettes.h"

#include <algorithm>
#include <cmath>

Vue_Facettes Vue_De(const Geometrie& G) {
    Vue_Facettes v;
    const double n = G.Nb_Facettes;
    v.Nb_Facettes = n > 0.0 && std::isfinite(n) ? static_cast<std::size_t>(n) : 0;
    v.Sommets = G.Sommets.Donnees();
    v.Normales = G.Normales.Donnees();
    // With 10 facets and 29 corners, 9 are complete.
    v.Completes = std::min(v.Nb_Facettes, G.Sommets.Taille() / 3);
    v.Nb_Normales = std::min(v.Nb_Facettes, G.Normales.Taille());
    return v;
}
