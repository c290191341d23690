/*
 * Checks the vector operations on points: normalising, triangle normals, facet centres and the
 * elementary sums and products. Expected points are compared exactly, so the inputs are chosen to
 * give representable or correctly rounded results. The last test pushes each kind of calculation
 * past the range of a double and expects a failure instead of an infinity.
 */
#include "Echec_Attendu.h"
#include "geometry/Fonction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Vecteurs, Normalise) {
    EXPECT_EQ(Normalise({0, 0, 0}), (Point3D{0, 0, 0}));
    EXPECT_EQ(Normalise({3, 0, 4}), (Point3D{0.6, 0, 0.8}));
    EXPECT_EQ(Normalise({0, 0, -7}), (Point3D{0, 0, -1}));
    // Squares that underflow leave a length of exactly 0: the zero vector, no division.
    EXPECT_EQ(Normalise({1e-200, 0, 0}), (Point3D{0, 0, 0}));
}

// Seen from +Z, P1, P2, P3 run clockwise and the normal points at the viewer, the opposite of the
// right-hand rule. Reversing the order flips it; aligned or repeated vertices give the zero
// vector.
TEST(Vecteurs, NormaleTriangleVueDansLeSensHoraire) {
    const Point3D P1{1, 0, 0}, P2{0, 0, 0}, P3{0, 1, 0};
    EXPECT_EQ(Normale_Triangle(P1, P2, P3), (Point3D{0, 0, 1}));
    EXPECT_EQ(Normale_Triangle(P3, P2, P1), (Point3D{0, 0, -1}));
    EXPECT_EQ(Normale_Triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), (Point3D{0, 0, 0}));
    EXPECT_EQ(Normale_Triangle(P1, P1, P3), (Point3D{0, 0, 0}));
}

// The result is (S1 + S2 + 2 * S3) / 4, not the centroid, so vertex order matters. In the first
// triangle the midpoint of S1 and S2 is (2, 0, 0), and halfway from there to (0, 4, 0) is (1, 2,
// 0).
TEST(Vecteurs, CentreFacettePeseDeuxFoisLeTroisiemeSommet) {
    Triangle T;
    T.Sommet = {Point3D{0, 0, 0}, Point3D{4, 0, 0}, Point3D{0, 4, 0}};
    EXPECT_EQ(Centre_Facette(T), (Point3D{1, 2, 0}));
    T.Sommet = {Point3D{0, 4, 0}, Point3D{4, 0, 0}, Point3D{0, 0, 0}};
    EXPECT_EQ(Centre_Facette(T), (Point3D{1, 1, 0}));
}

TEST(Vecteurs, OperationsElementaires) {
    const Point3D P{1, -2, 3}, Q{3, 1, 9}, V{0.5, 2, -1};
    // The first point minus the second, so the vector runs from Q to P.
    EXPECT_EQ(Vecteur(P, Q), (Point3D{-2, -3, -6}));
    EXPECT_EQ(Produit_Scalaire(P, Q), 28);
    EXPECT_EQ(Produit_Vectoriel({1, 0, 0}, {0, 1, 0}), (Point3D{0, 0, 1}));
    EXPECT_EQ(Produit_Vectoriel(P, Q), (Point3D{-21, 0, 7}));
    EXPECT_EQ(Milieu(P, Q), (Point3D{2, -0.5, 6}));
    EXPECT_EQ(Norme({2, 3, 6}), 7);
    EXPECT_EQ(Distance(P, Q), 7);
    EXPECT_EQ(Distance(P, P), 0);
    EXPECT_EQ(Distance(P, Q), Distance(Q, P));
    EXPECT_EQ(Point_Plus(P, V, 2), (Point3D{2, 2, 1}));
    EXPECT_EQ(Point_Moins(P, V, 2), (Point3D{0, -6, 5}));
    EXPECT_EQ(Point_Plus(P, V, 0), P);
    EXPECT_EQ(Point_Moins(P, V, 0), P);
    EXPECT_EQ(Point_Moins(P, V, 0.3), Point_Plus(P, V, -0.3));
}

TEST(Vecteurs, SommesDansLOrdreDonne) {
    // (1e16 + 1) rounds back to 1e16 before the third term: any other order would give 1.
    EXPECT_EQ(Produit_Scalaire({1e16, 1, -1e16}, {1, 1, 1}), 0);
}

TEST(Vecteurs, UnDepassementEstUnEchecPasUnInfini) {
    const struct {
        const char* nom;
        std::function<void()> appel;
    } cas[] = {
        {"carre dans Norme",
         [] {
             Norme({1e155, 0, 0});
         }},
        {"carre dans Normalise",
         [] {
             // 2e154 squared is 4e308, just beyond the largest double.
             Normalise({0, 2e154, 0});
         }},
        {"somme des carres",
         [] {
             // Each square is a finite 1e308; it is their sum that overflows.
             Norme({1e154, 1e154, 1e154});
         }},
        {"difference dans Distance",
         [] {
             Distance({-1e308, 0, 0}, {1e308, 0, 0});
         }},
        {"Vecteur",
         [] {
             Vecteur({0, 0, 1e308}, {0, 0, -1e308});
         }},
        {"Produit_Scalaire",
         [] {
             Produit_Scalaire({1e200, 0, 0}, {1e200, 0, 0});
         }},
        {"Produit_Vectoriel",
         [] {
             Produit_Vectoriel({0, 1e200, 0}, {0, 0, 1e200});
         }},
        {"Milieu",
         [] {
             // The midpoint would be 1e308, but the coordinates are added before halving, and
             // 2e308 does not fit.
             Milieu({1e308, 0, 0}, {1e308, 0, 0});
         }},
        {"Point_Plus",
         [] {
             Point_Plus({0, 0, 0}, {1e200, 0, 0}, 1e200);
         }},
        {"Point_Moins",
         [] {
             Point_Moins({-1e308, 0, 0}, {1e308, 0, 0}, 1);
         }},
        {"Normale_Triangle",
         [] {
             Normale_Triangle({1e200, 0, 0}, {0, 0, 0}, {0, 1e200, 0});
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Numero_Echec(c.appel), Numero(Code_Echec::Depassement));
    }
}

} // namespace
