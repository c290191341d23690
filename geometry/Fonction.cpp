// Vector operations and the facet reference point. Every intermediate result is checked: an
// overflow is a failure, never an infinity carried on (an infinite length would make Normalise
// return zeros silently).

#include "Fonction.h"

#include "Nombres.h"

#include <cmath>

namespace {

// The reader calls these once per facet, so the check stays inline; Verifie raises the failure.
inline double F(double x) {
    if (!std::isfinite(x)) [[unlikely]] {
        Verifie(x);
    }
    return x;
}

inline double Carre(double x) {
    return F(x * x);
}

inline double Longueur(double x, double y, double z) {
    return Racine(F(F(Carre(x) + Carre(y)) + Carre(z)));
}

} // namespace

double Produit_Scalaire(const Point3D& A, const Point3D& B) {
    return F(F(F(A.X * B.X) + F(A.Y * B.Y)) + F(A.Z * B.Z));
}

double Norme(const Point3D& V) {
    return Longueur(V.X, V.Y, V.Z);
}

Point3D Vecteur(const Point3D& P, const Point3D& Q) {
    return {F(P.X - Q.X), F(P.Y - Q.Y), F(P.Z - Q.Z)};
}

double Distance(const Point3D& P, const Point3D& Q) {
    return Longueur(F(Q.X - P.X), F(Q.Y - P.Y), F(Q.Z - P.Z));
}

Point3D Point_Moins(const Point3D& P, const Point3D& V, const double& t) {
    return {F(P.X - F(V.X * t)), F(P.Y - F(V.Y * t)), F(P.Z - F(V.Z * t))};
}

Point3D Point_Plus(const Point3D& P, const Point3D& V, const double& t) {
    return {F(P.X + F(t * V.X)), F(P.Y + F(t * V.Y)), F(P.Z + F(t * V.Z))};
}

Point3D Milieu(const Point3D& P, const Point3D& Q) {
    return {0.5 * F(P.X + Q.X), 0.5 * F(P.Y + Q.Y), 0.5 * F(P.Z + Q.Z)};
}

Point3D Produit_Vectoriel(const Point3D& A, const Point3D& B) {
    return {F(F(A.Y * B.Z) - F(A.Z * B.Y)), F(F(A.Z * B.X) - F(A.X * B.Z)), F(F(A.X * B.Y) - F(A.Y * B.X))};
}

Point3D Normalise(const Point3D& V) {
    const double L = Norme(V);
    if (L == 0.0) {
        return {};
    }
    // Each component is divided by L, not multiplied by 1 / L: the results differ in the last place.
    return {V.X / L, V.Y / L, V.Z / L};
}

Point3D Normale_Triangle(const Point3D& P1, const Point3D& P2, const Point3D& P3) {
    return Normalise(Produit_Vectoriel(Vecteur(P1, P2), Vecteur(P3, P2)));
}

// Not the centroid: vertex 2 weighs twice as much as each of the two others.
Point3D Centre_Facette(const Triangle& T) {
    return Milieu(Milieu(T.Sommet[0], T.Sommet[1]), T.Sommet[2]);
}
