// The measures of a run, four facets at a time where the processor can, against the same facets
// measured one by one: the same bits, whatever the facets (tiny, huge, flat, with bad normals,
// zeros of either sign), and however a run is cut.

#include "tests/statistiques/Montage_Statistiques.h"

#include "model/Statistiques/Mesures_Facettes.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

void Attend_Memes_Bits(const Mesures_Suite& a, const Mesures_Suite& b) {
    for (std::size_t v = 0; v < Voies_Somme; ++v) {
        EXPECT_EQ(Bits(a.Aire[v].Somme), Bits(b.Aire[v].Somme)) << v;
        EXPECT_EQ(Bits(a.Aire[v].Correction), Bits(b.Aire[v].Correction)) << v;
        EXPECT_EQ(Bits(a.Volume[v].Somme), Bits(b.Volume[v].Somme)) << v;
        EXPECT_EQ(Bits(a.Volume[v].Correction), Bits(b.Volume[v].Correction)) << v;
    }
    EXPECT_EQ(a.Degenerees, b.Degenerees);
    EXPECT_EQ(a.Normales_Discordantes, b.Normales_Discordantes);
    EXPECT_EQ(a.Boite_Definie, b.Boite_Definie);
    for (const auto& [x, y] : {std::pair{a.Min, b.Min}, std::pair{a.Max, b.Max}}) {
        EXPECT_EQ(Bits(x.X), Bits(y.X));
        EXPECT_EQ(Bits(x.Y), Bits(y.Y));
        EXPECT_EQ(Bits(x.Z), Bits(y.Z));
    }
}

// Facets of every kind, mostly ordinary ones (those go four at a time), in an order that puts
// each kind in every lane; with facets whose squares overflow (then the sums are no longer finite)
// or not.
std::vector<Facette_Test> Facettes_Variees(std::size_t n, bool debordements) {
    std::mt19937_64 alea(17);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int> sorte(0, 39);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infini = std::numeric_limits<double>::infinity();
    std::vector<Facette_Test> f;
    for (std::size_t k = 0; k < n; ++k) {
        const Point3D a{u(alea), u(alea), u(alea)};
        Point3D b{u(alea), u(alea), u(alea)}, c{u(alea), u(alea), u(alea)};
        Facette_Test t{a, b, c, std::nullopt};
        switch (sorte(alea)) {
        case 0: // its squares underflow
            for (Point3D* p : {&t.A, &t.B, &t.C}) {
                *p = {p->X * 1e-170, p->Y * 1e-170, p->Z * 1e-170};
            }
            break;
        case 1: // its squares overflow, or large ones that do not
            for (Point3D* p : {&t.A, &t.B, &t.C}) {
                const double e = debordements ? 1e200 : 1e70;
                *p = {p->X * e, p->Y * e, p->Z * e};
            }
            break;
        case 2: // flat
            t.C = {(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
            break;
        case 3: // two corners the same
            t.B = t.A;
            break;
        case 4:
            t.Normale = Point3D{};
            break;
        case 5:
            t.Normale = Point3D{nan, 0, 1};
            break;
        case 6:
            t.Normale = Point3D{0, infini, 0};
            break;
        case 7: // flipped
            std::swap(t.B, t.C);
            t.Normale = Normale_Du_Sens(t.C, t.B, t.A);
            break;
        case 8: // zeros of both signs, the box's ties
            t.A = {0.0, -0.0, 0.0};
            t.B = {-0.0, 0.0, 1.0};
            break;
        case 9: // far from the origin
            for (Point3D* p : {&t.A, &t.B, &t.C}) {
                p->X += 1e9;
            }
            break;
        default:
            break;
        }
        f.push_back(t);
    }
    return f;
}

// The facets measured one by one, in one piece, and in pieces that start at any lane.
void Attend_Quatre_A_Quatre_Comme_Une_A_Une(bool debordements) {
    const std::size_t n = 20003; // not a multiple of 4
    Geometrie g = Geometrie_De(Facettes_Variees(n, debordements));
    // The last facets without a stored normal.
    g.Normales.Redimensionne(static_cast<std::int64_t>(n) - 7);
    const Vue_Facettes f = Vue_De(g);
    ASSERT_EQ(f.Completes, n);
    ASSERT_EQ(f.Nb_Normales, n - 6);
    const Point3D origine = Origine_Volume(f);

    Mesures_Suite une_a_une;
    for (std::size_t k = 0; k < n; ++k) {
        Mesure_Suite(f, k, k + 1, origine, une_a_une);
    }
    // Each kind was met, and the sums are finite unless some squares overflow.
    EXPECT_GT(une_a_une.Degenerees, 0);
    EXPECT_GT(une_a_une.Normales_Discordantes, 0);
    for (std::size_t v = 0; v < Voies_Somme; ++v) {
        EXPECT_EQ(std::isfinite(une_a_une.Aire[v].Valeur()), !debordements) << v;
    }

    Mesures_Suite d_un_coup;
    Mesure_Suite(f, 0, n, origine, d_un_coup);
    Attend_Memes_Bits(d_un_coup, une_a_une);

    Mesures_Suite par_morceaux;
    for (std::size_t debut = 0, pas = 1; debut < n; debut += pas, pas = pas % 13 + 3) {
        Mesure_Suite(f, debut, std::min(n, debut + pas), origine, par_morceaux);
    }
    Attend_Memes_Bits(par_morceaux, une_a_une);
}

TEST(Mesures_Facettes, QuatreAQuatreCommeUneAUne) {
    Attend_Quatre_A_Quatre_Comme_Une_A_Une(false);
}

TEST(Mesures_Facettes, QuatreAQuatreCommeUneAUneAuxBornesDesDoubles) {
    Attend_Quatre_A_Quatre_Comme_Une_A_Une(true);
}

// A box whose sides lie at zero, reached by zeros of both signs in every lane: its corners are the
// first zero met on each side, as one by one.
TEST(Mesures_Facettes, BoiteAuxZerosDesDeuxSignes) {
    std::mt19937_64 alea(5);
    std::uniform_real_distribution<double> u(0.25, 1.0);
    std::bernoulli_distribution signe(0.5);
    std::vector<Facette_Test> f;
    for (int k = 0; k < 400; ++k) {
        Facette_Test t{
            {u(alea), u(alea), u(alea)}, {u(alea), u(alea), u(alea)}, {u(alea), u(alea), u(alea)}, {}};
        for (Point3D* p : {&t.A, &t.B, &t.C}) {
            for (double* x : {&p->X, &p->Y, &p->Z}) {
                if (k > 0 && signe(alea) && signe(alea)) {
                    *x = signe(alea) ? 0.0 : -0.0;
                }
            }
        }
        f.push_back(t);
    }
    const Geometrie g = Geometrie_De(f);
    const Vue_Facettes v = Vue_De(g);
    const Point3D origine = Origine_Volume(v);
    Mesures_Suite une_a_une, d_un_coup;
    for (std::size_t k = 0; k < v.Completes; ++k) {
        Mesure_Suite(v, k, k + 1, origine, une_a_une);
    }
    Mesure_Suite(v, 0, v.Completes, origine, d_un_coup);
    Attend_Memes_Bits(d_un_coup, une_a_une);
    EXPECT_EQ(d_un_coup.Min.X, 0.0);
    EXPECT_EQ(d_un_coup.Min.Y, 0.0);
    EXPECT_EQ(d_un_coup.Min.Z, 0.0);
}

// Only ordinary facets: every group goes four at a time, and the sums are finite.
TEST(Mesures_Facettes, FacettesOrdinairesQuatreAQuatre) {
    std::vector<Facette_Test> f = Facettes_De(Genere_Forme(Forme::Sphere, 40000, 3.0));
    const Geometrie g = Geometrie_De(f);
    const Vue_Facettes v = Vue_De(g);
    const Point3D origine = Origine_Volume(v);
    Mesures_Suite une_a_une, d_un_coup;
    for (std::size_t k = 0; k < v.Completes; ++k) {
        Mesure_Suite(v, k, k + 1, origine, une_a_une);
    }
    Mesure_Suite(v, 0, v.Completes, origine, d_un_coup);
    Attend_Memes_Bits(d_un_coup, une_a_une);
    EXPECT_TRUE(std::isfinite(d_un_coup.Aire[3].Valeur()));
    EXPECT_EQ(d_un_coup.Degenerees, 0);
}

} // namespace
