// The mesh record Piece, the bounding box and the part colour.

#include "Maillage.h"

#include "geometry/Nombres.h"

#include <cmath>

Maillage Piece;
Point3D Enc_Min;
Point3D Enc_Max;

namespace {

// Nine times ten to the 99th: the corners of the empty box, far outside any real model.
constexpr double Vide_Boite = 9E+99;

// The reader calls Maj_Encombrement for every vertex, so the overflow check stays inline.
inline double Difference(double a, double b) {
    const double d = a - b;
    if (!std::isfinite(d)) [[unlikely]] {
        Verifie(d);
    }
    return d;
}

} // namespace

void Init_Piece(Maillage& M) {
    Enc_Max = {-Vide_Boite, -Vide_Boite, -Vide_Boite};
    Enc_Min = {Vide_Boite, Vide_Boite, Vide_Boite};
    Geometrie& G = M.Geometrie;
    G.Nb_Facettes = 0.0;
    for (Tableau_Points* tableau : {&G.Sommets, &G.Normales, &G.Centres}) {
        tableau->Vide(); // releases the previous mesh's storage, not only its elements
        tableau->Redimensionne(0);
    }
}

void Maj_Encombrement(const Point3D& P) {
    // Six independent tests in this order: a failing one leaves the earlier ones done.
    if (Difference(P.X, Enc_Min.X) < 0.0) {
        Enc_Min.X = P.X;
    }
    if (Difference(P.Y, Enc_Min.Y) < 0.0) {
        Enc_Min.Y = P.Y;
    }
    if (Difference(P.Z, Enc_Min.Z) < 0.0) {
        Enc_Min.Z = P.Z;
    }
    if (Difference(P.X, Enc_Max.X) > 0.0) {
        Enc_Max.X = P.X;
    }
    if (Difference(P.Y, Enc_Max.Y) > 0.0) {
        Enc_Max.Y = P.Y;
    }
    if (Difference(P.Z, Enc_Max.Z) > 0.0) {
        Enc_Max.Z = P.Z;
    }
}

Couleur Couleur_RGB(const std::int32_t& V) {
    Couleur c;
    c.B = Vers_Entier32(std::floor(static_cast<double>(V) / 65536.0));
    const std::int32_t reste = V - 65536 * c.B; // 0 to 65535: no step overflows
    c.G = Vers_Entier32(std::floor(static_cast<double>(reste) / 256.0));
    c.R = reste - 256 * c.G;
    return c;
}
