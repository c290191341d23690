// Rounding, inverse trigonometric functions built on the arc tangent, and the angle between two
// vectors or at the corner of a path. Radians inside, degrees out through Rad_Deg.

#include "Fonction.h"

#include "Constantes.h"
#include "Nombres.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding can carry the cosine of parallel vectors one unit beyond 1 (for (1, 1, 1) and (2, 2, 2)
// the product of the lengths comes out below 3); ArcCos would then fail on a valid angle.
double Borne_Cosinus(double c) {
    return std::clamp(c, -1.0, 1.0);
}

double Signe(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

// x / square root of (1 - x * x): the square root of a negative fails as an invalid argument.
double Tangente_Associee(double x) {
    return Divise(x, Racine(Verifie(1.0 - Verifie(x * x))));
}

} // namespace

double Arrondi(const double& x, const std::int16_t& n) {
    const double p = Verifie(std::pow(10.0, n));
    // Halves go towards plus infinity, for negative values too.
    return Divise(std::floor(Verifie(Verifie(x * p) + 0.5)), p);
}

double ArcSin(const double& x) {
    if (x == 1.0) {
        return 2.0 * std::atan(1.0);
    }
    if (x == -1.0) {
        return -2.0 * std::atan(1.0);
    }
    return std::atan(Tangente_Associee(x));
}

double ArcCos(const double& x) {
    if (x == 1.0) {
        return 0.0;
    }
    if (x == -1.0) {
        return 4.0 * std::atan(1.0);
    }
    return 2.0 * std::atan(1.0) - std::atan(Tangente_Associee(x));
}

double ArcTan2(double X, double Y) {
    if (Y == 0.0) {
        return X >= 0.0 ? 0.0 : PI;
    }
    if (X == 0.0) {
        return Y > 0.0 ? PI / 2.0 : -PI / 2.0;
    }
    if (X > 0.0) {
        return std::atan(Divise(Y, X));
    }
    return Verifie((PI - std::atan(Divise(std::fabs(Y), std::fabs(X)))) * Signe(Y));
}

double Angle_Vecteurs(const Point3D& A, const Point3D& B, const Point3D& R) {
    if (Norme(A) == 0.0 || Norme(B) == 0.0) {
        return 0.0;
    }
    if (Distance(A, B) == 0.0) {
        return 0.0;
    }
    const double s = Signe(Produit_Scalaire(Produit_Vectoriel(A, B), R));
    const double c = Divise(Produit_Scalaire(A, B), Verifie(Norme(A) * Norme(B)));
    return Verifie(s * Rad_Deg) * ArcCos(Borne_Cosinus(c));
}

double Angle_Deviation(const Point3D& P, const Point3D& Q, const Point3D& R) {
    const Point3D U = Vecteur(P, Q);
    const Point3D W = Vecteur(Q, R);
    if (Distance(R, Q) == 0.0 || Distance(P, Q) == 0.0) {
        return 0.0;
    }
    if (Distance(P, R) == 0.0) {
        return 180.0;
    }
    const double c = Divise(Produit_Scalaire(U, W), Verifie(Distance(R, Q) * Distance(P, Q)));
    return Rad_Deg * ArcCos(Borne_Cosinus(c));
}
