// Meshes with defects, each case with the figures it must give: open and non-manifold edges,
// facets wound against their neighbours, degenerate facets, stored normals that disagree, and the
// edges' exact matching.

#include "tests/statistiques/Montage_Statistiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

Point3D Moins(const Point3D& p) {
    return {-p.X, -p.Y, -p.Z};
}

std::vector<Facette_Test> Sans(std::vector<Facette_Test> f, std::function<bool(const Facette_Test&)> ote) {
    std::erase_if(f, ote);
    return f;
}

// Facets wound the other way, each keeping (or not) the stored normal it had.
std::vector<Facette_Test> Retourne(std::vector<Facette_Test> f, bool normales_suivent) {
    for (Facette_Test& t : f) {
        const Point3D n = Normale_Du_Sens(t.A, t.B, t.C);
        std::swap(t.B, t.C);
        t.Normale = normales_suivent ? Moins(n) : n;
    }
    return f;
}

std::vector<Facette_Test> Plus(std::vector<Facette_Test> f, const std::vector<Facette_Test>& autres) {
    f.insert(f.end(), autres.begin(), autres.end());
    return f;
}

struct Attendu {
    std::int64_t Aretes, Ouvertes, Non_Manifold, Mal_Orientees, Degenerees, Discordantes;
    Raison_Sans_Volume Raison;
    std::optional<double> Volume;
    double Aire;
    bool Inverse = false;
};

struct Cas {
    std::string Nom;
    std::function<std::vector<Facette_Test>()> Maillage;
    Attendu A;
};

void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.Nom;
}

using R = Raison_Sans_Volume;

const Cas Les_Cas[] = {
    {"CubeFerme", [] { return Cube(2); }, {18, 0, 0, 0, 0, 0, R::Aucune, 8.0, 24.0}},
    // The two facets of the top face gone: their diagonal with them, the square's four sides open.
    {"BoiteOuverte",
     [] {
         return Sans(Cube(2), [](const Facette_Test& t) { return t.A.Z == 2 && t.B.Z == 2 && t.C.Z == 2; });
     },
     {17, 4, 0, 0, 0, 0, R::Aretes_Ouvertes, std::nullopt, 20.0}},
    // Two tetrahedra, one turned half a turn about the z axis, sharing the edge (0,0,0)-(0,0,1):
    // four facets on it.
    {"DeuxTetraedresParUneArete",
     [] {
         std::vector<Facette_Test> f = Tetraedre(1, 1, 1), g = Tetraedre(1, 1, 1);
         for (Facette_Test& t : g) {
             for (Point3D* p : {&t.A, &t.B, &t.C}) {
                 *p = {-p->X + 0.0, -p->Y + 0.0, p->Z};
             }
             t.Normale.reset();
         }
         return Plus(f, g);
     },
     {11, 0, 1, 0, 0, 0, R::Aretes_Non_Manifold, std::nullopt, 2 * (1.5 + std::sqrt(3.0) / 2)}},
    // A fin on the cube's top front edge: that edge has three facets, the fin's two other edges are
    // open; the open edges are named first.
    {"Ailette",
     [] {
         return Plus(Cube(2), {{{0, 0, 2}, {2, 0, 2}, {1, -1, 3}, {}}});
     },
     {20, 2, 1, 0, 0, 0, R::Aretes_Ouvertes, std::nullopt, 24.0 + std::sqrt(2.0)}},
    // One facet wound the other way, its stored normal still pointing out: its three edges each run
    // the same way as in the neighbour's facet, and its normal disagrees with its corners.
    {"UneFacetteRetournee",
     [] {
         std::vector<Facette_Test> f = Cube(2);
         f[0].Normale = Normale_Du_Sens(f[0].A, f[0].B, f[0].C);
         std::swap(f[0].B, f[0].C);
         return f;
     },
     {18, 0, 0, 3, 0, 1, R::Orientation_Incoherente, std::nullopt, 24.0}},
    // The stored normals reversed, the winding kept: the volume stands, every normal disagrees.
    {"NormalesInversees",
     [] {
         std::vector<Facette_Test> f = Cube(2);
         for (Facette_Test& t : f) {
             t.Normale = Moins(Normale_Du_Sens(t.A, t.B, t.C));
         }
         return f;
     },
     {18, 0, 0, 0, 0, 12, R::Aucune, 8.0, 24.0}},
    // Every facet wound the other way with its normal: consistent, turned inside out.
    {"CubeRetourne", [] { return Retourne(Cube(2), true); }, {18, 0, 0, 0, 0, 0, R::Aucune, 8.0, 24.0, true}},
    {"CubeRetourneNormalesDehors",
     [] { return Retourne(Cube(2), false); },
     {18, 0, 0, 0, 0, 12, R::Aucune, 8.0, 24.0, true}},
    {"NormalesNulles",
     [] {
         std::vector<Facette_Test> f = Cube(2);
         for (Facette_Test& t : f) {
             t.Normale = Point3D{};
         }
         return f;
     },
     {18, 0, 0, 0, 0, 12, R::Aucune, 8.0, 24.0}},
    // The tetrahedron's edge (0,0,0)-(1,0,0) split at its middle m on one side only (a T-junction),
    // closed by the zero-area facet (m, 0, x): still closed, the volume unchanged.
    {"JonctionEnTFermeeParUneFacettePlate",
     [] {
         const Point3D o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, m{0.5, 0, 0};
         return std::vector<Facette_Test>{{o, y, x, {}}, {o, m, z, {}}, {m, x, z, {}},
                                          {o, z, y, {}}, {x, y, z, {}}, {m, o, x, Point3D{0, 0, 1}}};
     },
     {9, 0, 0, 0, 1, 0, R::Aucune, 1.0 / 6, 1.5 + std::sqrt(3.0) / 2}},
    // A facet with two corners at one vertex has no edge of its own: left out, the volume stands.
    {"FacetteEcrasee",
     [] {
         return Plus(Tetraedre(1, 1, 1), {{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}}});
     },
     {6, 0, 0, 0, 1, 0, R::Aucune, 1.0 / 6, 1.5 + std::sqrt(3.0) / 2}},
    // -0 and +0 are one value: the corner (0, 0, 0) written (-0, 0, -0) in one facet.
    {"MoinsZeroEgalZero",
     [] {
         std::vector<Facette_Test> f = Cube(2);
         for (Facette_Test& t : f) {
             if (t.A == Point3D{0, 0, 0}) {
                 t.A = {-0.0, 0.0, -0.0};
                 break;
             }
         }
         return f;
     },
     {18, 0, 0, 0, 0, 0, R::Aucune, 8.0, 24.0}},
    // Exact bits: a corner off by one unit in the last place is another vertex.
    {"UnUlpOuvreLeCube",
     [] {
         std::vector<Facette_Test> f = Cube(2);
         f[0].A.X = std::nextafter(f[0].A.X, 1.0);
         return f;
     },
     {20, 4, 0, 0, 0, 0, R::Aretes_Ouvertes, std::nullopt, 24.0}},
    {"SansFacette",
     [] { return std::vector<Facette_Test>{}; },
     {0, 0, 0, 0, 0, 0, R::Sans_Facette, std::nullopt, 0.0}},
    {"ToutesEcrasees",
     [] {
         return std::vector<Facette_Test>{{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}}};
     },
     {0, 0, 0, 0, 1, 0, R::Sans_Arete, std::nullopt, 0.0}},
    {"UneFacetteSeule",
     [] {
         return std::vector<Facette_Test>{{{0, 0, 0}, {3, 0, 0}, {0, 4, 0}, {}}};
     },
     {3, 3, 0, 0, 0, 0, R::Aretes_Ouvertes, std::nullopt, 6.0}},
};

class Defauts : public ::testing::TestWithParam<Cas> {};

TEST_P(Defauts, Figures) {
    const Cas& c = GetParam();
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(c.Maillage()));
    EXPECT_EQ(s.Aretes, c.A.Aretes);
    EXPECT_EQ(s.Aretes_Ouvertes, c.A.Ouvertes);
    EXPECT_EQ(s.Aretes_Non_Manifold, c.A.Non_Manifold);
    EXPECT_EQ(s.Aretes_Mal_Orientees, c.A.Mal_Orientees);
    EXPECT_EQ(s.Facettes_Degenerees, c.A.Degenerees);
    EXPECT_EQ(s.Normales_Discordantes, c.A.Discordantes);
    EXPECT_EQ(s.Raison, c.A.Raison);
    EXPECT_NEAR(s.Aire, c.A.Aire, 1e-14 * c.A.Aire);
    ASSERT_EQ(s.Volume.has_value(), c.A.Volume.has_value());
    if (c.A.Volume) {
        EXPECT_NEAR(*s.Volume, *c.A.Volume, 1e-15);
        EXPECT_EQ(s.Volume_Inverse, c.A.Inverse);
    }
}

INSTANTIATE_TEST_SUITE_P(Statistiques, Defauts, ::testing::ValuesIn(Les_Cas),
                         [](const auto& info) { return info.param.Nom; });

// A facet in the plane z = 0 wound counter-clockwise seen from above, its stored normal at an angle
// from +z (about the y axis), of a given length.
struct Cas_Normale {
    double Degres;
    double Longueur;
    bool Discordante;
};

class Normales : public ::testing::TestWithParam<Cas_Normale> {};

TEST_P(Normales, PlusDe45DegresOuNulleDiscorde) {
    const auto [degres, longueur, discordante] = GetParam();
    const double a = degres * std::numbers::pi / 180;
    const Point3D n{longueur * std::sin(a), 0, longueur * std::cos(a)};
    const Statistiques_Maillage s =
        Calcule_Statistiques(Geometrie_De({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, n}}));
    EXPECT_EQ(s.Normales_Discordantes, discordante ? 1 : 0);
    EXPECT_EQ(s.Facettes_Degenerees, 0);
}

INSTANTIATE_TEST_SUITE_P(Statistiques, Normales,
                         ::testing::Values(Cas_Normale{0, 1, false}, Cas_Normale{44, 1, false},
                                           Cas_Normale{46, 1, true}, Cas_Normale{-46, 1, true},
                                           Cas_Normale{90, 1, true}, Cas_Normale{180, 1, true},
                                           Cas_Normale{10, 5, false}, Cas_Normale{44, 1e-6, false},
                                           Cas_Normale{46, 1e-6, true}, Cas_Normale{0, 0, true}));

TEST(Statistiques, NormaleNonFinieDiscorde) {
    const double infini = std::numeric_limits<double>::infinity();
    const Statistiques_Maillage s =
        Calcule_Statistiques(Geometrie_De({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Point3D{0, 0, infini}}}));
    EXPECT_EQ(s.Normales_Discordantes, 1);
}

// Facets of zero area: height at most 2^-40 of the longest edge, or of the largest coordinate when
// that is larger. The stored normal of a degenerate facet is not compared (its corners give none).
struct Cas_Plate {
    std::string Nom;
    Point3D A, B, C;
    bool Degeneree;
};

void PrintTo(const Cas_Plate& c, std::ostream* os) {
    *os << c.Nom;
}

class Plates : public ::testing::TestWithParam<Cas_Plate> {};

TEST_P(Plates, AireNulle) {
    const Cas_Plate& c = GetParam();
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De({{c.A, c.B, c.C, Point3D{}}}));
    EXPECT_EQ(s.Facettes_Degenerees, c.Degeneree ? 1 : 0);
    EXPECT_EQ(s.Normales_Discordantes, c.Degeneree ? 0 : 1); // the stored normal is zero
}

INSTANTIATE_TEST_SUITE_P(
    Statistiques, Plates,
    ::testing::Values(
        Cas_Plate{"Alignes", {0, 0, 0}, {1, 1, 1}, {3, 3, 3}, true},
        Cas_Plate{"AlignesInexacts", {0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, {0.7, 1.4, 2.1}, true},
        Cas_Plate{"AlignesLoin",
                  {1e6 + 0.1, 2e6 + 0.2, 3e6},
                  {1e6 + 0.3, 2e6 + 0.6, 3e6},
                  {1e6 + 0.7, 2e6 + 1.4, 3e6},
                  true},
        Cas_Plate{"DeuxCoinsEgaux", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, true},
        Cas_Plate{"TroisCoinsEgaux", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, true},
        Cas_Plate{"HauteurDixMoinsTreize", {0, 0, 0}, {1, 0, 0}, {0.5, 1e-13, 0}, true},
        Cas_Plate{"HauteurDixMoinsOnze", {0, 0, 0}, {1, 0, 0}, {0.5, 1e-11, 0}, false},
        Cas_Plate{"Minuscule", {0, 0, 0}, {1e-150, 0, 0}, {0, 1e-150, 0}, false},
        Cas_Plate{"HauteurDixMoinsCinqLoin", {1e6, 0, 0}, {1e6 + 1, 0, 0}, {1e6 + 0.5, 1e-5, 0}, false},
        Cas_Plate{"HauteurDixMoinsSeptLoin", {1e6, 0, 0}, {1e6 + 1, 0, 0}, {1e6 + 0.5, 1e-7, 0}, true}),
    [](const auto& info) { return info.param.Nom; });

// One edge shared by more facets than a partition orders through scratch storage.
TEST(Statistiques, EventailDeSoixanteDixMilleFacettesSurUneArete) {
    std::vector<Facette_Test> f;
    const std::size_t n = 70000;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        f.push_back({{0, 0, 0}, {0, 0, 1}, {std::cos(t), std::sin(t), 0.5}, {}});
    }
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(f));
    EXPECT_EQ(s.Aretes, static_cast<std::int64_t>(1 + 2 * n));
    EXPECT_EQ(s.Aretes_Non_Manifold, 1);
    EXPECT_EQ(s.Aretes_Ouvertes, static_cast<std::int64_t>(2 * n));
    EXPECT_EQ(s.Raison, Raison_Sans_Volume::Aretes_Ouvertes);
}

// A closed torus with every facet written twice: each edge has four facets.
TEST(Statistiques, ToreDouble) {
    std::vector<Facette_Test> f = Facettes_De(Genere_Forme(Forme::Tore, 20000, 60.0));
    const std::size_t n = f.size();
    f.insert(f.end(), f.begin(), f.end());
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(f));
    EXPECT_EQ(s.Aretes, static_cast<std::int64_t>(3 * n / 2));
    EXPECT_EQ(s.Aretes_Non_Manifold, s.Aretes);
    EXPECT_EQ(s.Aretes_Ouvertes, 0);
    EXPECT_EQ(s.Raison, Raison_Sans_Volume::Aretes_Non_Manifold);
}

// A file cut inside its last facet: the reader counted it but stored only its first corner slot.
TEST(Statistiques, DerniereFacetteSansSommets) {
    Geometrie g = Geometrie_De(Tetraedre(1, 2, 3));
    g.Nb_Facettes = 5;
    g.Normales.Redimensionne(5);
    g.Centres.Redimensionne(5);
    g.Sommets.Redimensionne(12); // 3 x (5 - 1): the last facet's first slot only
    const Statistiques_Maillage s = Calcule_Statistiques(g);
    EXPECT_EQ(s.Nb_Facettes, 5);
    EXPECT_EQ(s.Facettes_Degenerees, 1); // its corners taken as (0, 0, 0)
    EXPECT_EQ(s.Aretes, 6);
    ASSERT_TRUE(s.Volume);
    EXPECT_NEAR(*s.Volume, 1.0, 1e-15);
    EXPECT_EQ(s.Boite_Max, (Point3D{1, 2, 3}));
}

TEST(Statistiques, SansFacetteSansBoite) {
    Geometrie g;
    Init_Piece(Piece);
    for (const Geometrie* x : {&g, &Piece.Geometrie}) {
        const Statistiques_Maillage s = Calcule_Statistiques(*x);
        EXPECT_EQ(s.Nb_Facettes, 0);
        EXPECT_FALSE(s.Boite_Definie);
        EXPECT_EQ(Dimensions(s), Point3D{});
        EXPECT_EQ(s.Aire, 0.0);
        EXPECT_FALSE(s.Volume);
    }
}

TEST(Statistiques, MemoriseesCalculeUneFoisParContenu) {
    Init_Piece(Piece);
    Statistiques_Memorisees m;
    EXPECT_TRUE(m.A_Calculer(Piece.Geometrie));
    EXPECT_EQ(m.De(Piece.Geometrie).Nb_Facettes, 0);
    EXPECT_FALSE(m.A_Calculer(Piece.Geometrie));

    Piece.Geometrie = Geometrie_De(Cube(2));
    EXPECT_TRUE(m.A_Calculer(Piece.Geometrie));
    const Statistiques_Maillage* premier = &m.De(Piece.Geometrie);
    EXPECT_EQ(premier->Nb_Facettes, 12);
    EXPECT_FALSE(m.A_Calculer(Piece.Geometrie));
    EXPECT_EQ(&m.De(Piece.Geometrie), premier);

    // A writable access may change a corner: computed again. Moved in one facet only, the corner
    // opens that facet's two edges through it and their neighbours'.
    Piece.Geometrie.Sommets[0] = Point3D{-1, -1, -1};
    EXPECT_TRUE(m.A_Calculer(Piece.Geometrie));
    EXPECT_EQ(m.De(Piece.Geometrie).Aretes_Ouvertes, 4);

    // The same part loaded anew is a new content.
    Piece.Geometrie = Geometrie_De(Cube(2));
    EXPECT_TRUE(m.A_Calculer(Piece.Geometrie));
    Init_Piece(Piece);
    EXPECT_TRUE(m.A_Calculer(Piece.Geometrie));
}

} // namespace
