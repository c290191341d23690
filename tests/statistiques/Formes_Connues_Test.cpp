// Shapes whose figures are known in closed form: cubes, tetrahedra and faceted tori, measured with
// the exact doubles of their corners.

#include "tests/statistiques/Montage_Statistiques.h"

#include "model/Statistiques/Somme_Compensee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

void Attend_Proche(double obtenu, long double attendu, double relatif) {
    EXPECT_NEAR(obtenu, static_cast<double>(attendu), relatif * std::fabs(static_cast<double>(attendu)));
}

void Attend_Sans_Defaut(const Statistiques_Maillage& s) {
    EXPECT_EQ(s.Aretes_Ouvertes, 0);
    EXPECT_EQ(s.Aretes_Non_Manifold, 0);
    EXPECT_EQ(s.Aretes_Mal_Orientees, 0);
    EXPECT_EQ(s.Facettes_Degenerees, 0);
    EXPECT_EQ(s.Normales_Discordantes, 0);
    EXPECT_EQ(s.Raison, Raison_Sans_Volume::Aucune);
    EXPECT_FALSE(s.Volume_Inverse);
}

struct Cas_Cube {
    std::size_t Pas; // each face in Pas x Pas squares
    double Cote;
};

class Cubes : public ::testing::TestWithParam<Cas_Cube> {};

TEST_P(Cubes, AireVolumeBoiteEtAretes) {
    const auto [pas, cote] = GetParam();
    const Maillage_Indexe m = Genere_Forme(Forme::Cube, 12 * pas * pas, cote);
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(Facettes_De(m)));
    const auto n = static_cast<std::int64_t>(pas * pas);
    EXPECT_EQ(s.Nb_Facettes, 12 * n);
    EXPECT_EQ(s.Aretes, 18 * n); // three edges a facet, each shared by two
    Attend_Proche(s.Aire, 6.0L * cote * cote, 1e-13);
    ASSERT_TRUE(s.Volume);
    Attend_Proche(*s.Volume, static_cast<long double>(cote) * cote * cote, 1e-13);
    ASSERT_TRUE(s.Boite_Definie);
    EXPECT_NEAR(s.Boite_Min.X, -cote / 2, 1e-13 * cote);
    EXPECT_NEAR(s.Boite_Min.Y, -cote / 2, 1e-13 * cote);
    EXPECT_EQ(s.Boite_Min.Z, 0.0);
    EXPECT_NEAR(s.Boite_Max.X, cote / 2, 1e-13 * cote);
    EXPECT_NEAR(s.Boite_Max.Z, cote, 1e-13 * cote);
    const Point3D d = Dimensions(s);
    EXPECT_NEAR(d.X, cote, 1e-13 * cote);
    EXPECT_NEAR(d.Y, cote, 1e-13 * cote);
    EXPECT_NEAR(d.Z, cote, 1e-13 * cote);
    Attend_Sans_Defaut(s);
}

INSTANTIATE_TEST_SUITE_P(Statistiques, Cubes,
                         ::testing::Values(Cas_Cube{1, 2.0}, Cas_Cube{3, 200.0}, Cas_Cube{10, 1.0},
                                           Cas_Cube{40, 0.001}));

TEST(Statistiques, CubeUnitaireExact) {
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(Cube(2.0)));
    EXPECT_EQ(s.Aire, 24.0);
    ASSERT_TRUE(s.Volume);
    EXPECT_EQ(*s.Volume, 8.0);
    EXPECT_EQ(s.Boite_Min, (Point3D{0, 0, 0}));
    EXPECT_EQ(s.Boite_Max, (Point3D{2, 2, 2}));
    Attend_Sans_Defaut(s);
}

struct Cas_Tetraedre {
    double A, B, C;
    Point3D Decalage;
};

class Tetraedres : public ::testing::TestWithParam<Cas_Tetraedre> {};

TEST_P(Tetraedres, AireEtVolume) {
    const auto [a, b, c, decalage] = GetParam();
    std::vector<Facette_Test> f = Tetraedre(a, b, c);
    for (Facette_Test& t : f) {
        for (Point3D* p : {&t.A, &t.B, &t.C}) {
            *p = {p->X + decalage.X, p->Y + decalage.Y, p->Z + decalage.Z};
        }
    }
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(f));
    const long double A = a, B = b, C = c;
    // Three right triangles and the slanted face, whose area is half the length of its normal.
    const long double aire =
        (A * B + B * C + C * A) / 2 + std::sqrt(A * A * B * B + B * B * C * C + C * C * A * A) / 2;
    Attend_Proche(s.Aire, aire, 1e-12);
    ASSERT_TRUE(s.Volume);
    // Far from the origin, the corners themselves hold only so many digits of the shape.
    Attend_Proche(*s.Volume, A * B * C / 6, decalage == Point3D{} ? 1e-14 : 1e-8);
    EXPECT_EQ(s.Aretes, 6);
    Attend_Sans_Defaut(s);
}

INSTANTIATE_TEST_SUITE_P(Statistiques, Tetraedres,
                         ::testing::Values(Cas_Tetraedre{1, 2, 3, {}}, Cas_Tetraedre{3, 4, 12, {}},
                                           Cas_Tetraedre{0.001, 1000, 1, {}},
                                           Cas_Tetraedre{1, 2, 3, {1e6, -2e6, 3e6}}));

TEST(Statistiques, TetraedreUnDeuxTrois) {
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(Tetraedre(1, 2, 3)));
    // 1 + 3 + 1.5 for the right triangles, sqrt(4 + 36 + 9) / 2 = 3.5 for the slanted one.
    EXPECT_NEAR(s.Aire, 9.0, 1e-15);
    ASSERT_TRUE(s.Volume);
    EXPECT_NEAR(*s.Volume, 1.0, 1e-15);
}

// The generator's torus: outer diameter `taille`, tube radius r = taille / 6, major radius 2r,
// nu steps around the axis and nv around the tube, every vertex on the smooth torus. Each pair of
// facets is a planar isosceles trapezoid between two sections, so the faceted torus has, with
// (rho_j, z_j) the section's corners and c = cos(pi / nu), s = sin(pi / nu):
//   area   = nu * sum_j s (rho_j + rho_j+1) sqrt(c^2 (rho_j+1 - rho_j)^2 + (z_j+1 - z_j)^2)
//   volume = nu sin(2 pi / nu) * (area of the section polygon) * (its centroid's radius)
//          = nu sin(2 pi / nu) * (nv / 2) r^2 sin(2 pi / nv) * 2r
// (each sector between two sections is the section polygon swept straight across, its width
// growing with the radius).
struct Tore_Facette {
    long double Aire, Volume;
};

Tore_Facette Tore_Exact(std::size_t nu, std::size_t nv, double taille) {
    const long double pi = std::numbers::pi_v<long double>;
    const long double r = static_cast<long double>(taille) / 6, R = 2 * r;
    const long double c = std::cos(pi / nu), s = std::sin(pi / nu);
    long double aire = 0;
    for (std::size_t j = 0; j < nv; ++j) {
        const long double v0 = 2 * pi * j / nv, v1 = 2 * pi * (j + 1) / nv;
        const long double rho0 = R + r * std::cos(v0), rho1 = R + r * std::cos(v1);
        const long double dz = r * (std::sin(v1) - std::sin(v0));
        aire += s * (rho0 + rho1) * std::sqrt(c * c * (rho1 - rho0) * (rho1 - rho0) + dz * dz);
    }
    const long double section = nv / 2.0L * r * r * std::sin(2 * pi / nv);
    return {nu * aire, nu * std::sin(2 * pi / nu) * section * R};
}

class Tores : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Tores, AireEtVolumeDuToreFacette) {
    const double taille = 120.0;
    const Maillage_Indexe m = Genere_Forme(Forme::Tore, GetParam(), taille);
    // The first section lies in the plane y = 0, at x > 0 (sin 0 is exactly 0): its vertices give
    // nv, the vertex count nu x nv.
    std::size_t nv = 0;
    for (const Point3D& p : m.Sommets) {
        nv += p.Y == 0.0 && p.X > 0.0;
    }
    ASSERT_GT(nv, 2U);
    const std::size_t nu = m.Sommets.size() / nv;
    ASSERT_EQ(nu * nv, m.Sommets.size());
    ASSERT_EQ(m.Facettes.size(), 2 * nu * nv);

    const Geometrie g = Geometrie_De(Facettes_De(m));
    const Statistiques_Maillage s = Calcule_Statistiques(g);
    const Tore_Facette exact = Tore_Exact(nu, nv, taille);
    Attend_Proche(s.Aire, exact.Aire, 1e-12);
    ASSERT_TRUE(s.Volume);
    Attend_Proche(*s.Volume, exact.Volume, 1e-12);
    // Both factors of the volume fall short of the smooth torus's 2 pi^2 R r^2.
    const double r = taille / 6, R = 2 * r;
    EXPECT_LT(*s.Volume, 2 * std::numbers::pi * std::numbers::pi * R * r * r);
    EXPECT_EQ(s.Aretes, 3 * static_cast<std::int64_t>(nu * nv));
    Point3D bas = m.Sommets[0], haut = m.Sommets[0];
    for (const Point3D& p : m.Sommets) {
        bas = {std::min(bas.X, p.X), std::min(bas.Y, p.Y), std::min(bas.Z, p.Z)};
        haut = {std::max(haut.X, p.X), std::max(haut.Y, p.Y), std::max(haut.Z, p.Z)};
    }
    EXPECT_EQ(s.Boite_Min, bas);
    EXPECT_EQ(s.Boite_Max, haut);
    EXPECT_EQ(s.Boite_Max.X, R + r);
    Attend_Sans_Defaut(s);

    // The same digits again: the sums' order depends on the mesh alone.
    const Statistiques_Maillage t = Calcule_Statistiques(g);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(t.Aire), std::bit_cast<std::uint64_t>(s.Aire));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*t.Volume), std::bit_cast<std::uint64_t>(*s.Volume));
}

// From 18 facets up to one that the passes split into many runs and partitions.
INSTANTIATE_TEST_SUITE_P(Statistiques, Tores, ::testing::Values(18, 2000, 20000, 600000));

// The compensated sum keeps what a plain one loses: 1 added to 1e16 and taken back.
TEST(Statistiques, SommeCompenseeGardeLesPetitsTermes) {
    Somme_Compensee s;
    for (const double x : {1e16, 1.0, -1e16, 1.0, 1e-8}) {
        s.Ajoute(x);
    }
    EXPECT_EQ(s.Valeur(), 2.0 + 1e-8);
    Somme_Compensee t;
    t.Ajoute(0.1);
    t.Ajoute(s);
    EXPECT_EQ(t.Valeur(), 0.1 + (2.0 + 1e-8));
}

} // namespace
