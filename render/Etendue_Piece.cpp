/*
 * Measures how many leading facets can be drawn and builds the key that tells whether the mesh
 * arrays changed.
 */
#include "render/Etendue_Piece.h"

#include "geometry/Nombres.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

bool Tient_En_Simple(const Point3D& P) {
    // NaN fails these comparisons, so it is refused as infinities are.
    return std::fabs(P.X) <= FLT_MAX && std::fabs(P.Y) <= FLT_MAX && std::fabs(P.Z) <= FLT_MAX;
}

Etendue_Piece Etendue_Dessinable(const Geometrie& G) {
    Etendue_Piece e;
    // Written as a negation so that a NaN count also gives the empty extent, which counts as
    // complete (0 of 0).
    if (!(G.Nb_Facettes > 0)) {
        return e;
    }
    e.Facettes = Vers_Entier32(G.Nb_Facettes);
    // With 10 facets, 10 normals and 29 vertices, 29 / 3 gives 9 stored facets.
    e.Stockees = std::min<std::int64_t>({e.Facettes, static_cast<std::int64_t>(G.Normales.Taille()),
                                         static_cast<std::int64_t>(G.Sommets.Taille() / 3)});
    const Point3D* normales = G.Normales.Donnees();
    const Point3D* sommets = G.Sommets.Donnees();
    std::int64_t i = 0;
    while (i < e.Stockees && Tient_En_Simple(normales[i]) && Tient_En_Simple(sommets[3 * i]) &&
           Tient_En_Simple(sommets[3 * i + 1]) && Tient_En_Simple(sommets[3 * i + 2])) {
        ++i;
    }
    e.Dessinables = i;
    return e;
}

Cle_Piece Cle_De(const Geometrie& G) {
    return Cle_Piece{
        G.Normales.Generation(), G.Sommets.Generation(), G.Normales.Donnees(), G.Sommets.Donnees(),
        G.Normales.Taille(),     G.Sommets.Taille(),     G.Nb_Facettes};
}
