// The edge matching against a plain reference (an ordered map over the corners' exact bits), on
// damaged meshes with every kind of edge at once, in numbers that spread over many runs and
// partitions.

#include "tests/statistiques/Montage_Statistiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <tuple>

namespace {

using Bits = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;

Bits Bits_De(const Point3D& p) {
    return {std::bit_cast<std::uint64_t>(p.X + 0.0), std::bit_cast<std::uint64_t>(p.Y + 0.0),
            std::bit_cast<std::uint64_t>(p.Z + 0.0)};
}

struct Reference {
    std::int64_t Aretes = 0, Ouvertes = 0, Non_Manifold = 0, Mal_Orientees = 0;
};

Reference Compte_Reference(const std::vector<Facette_Test>& facettes) {
    struct Usages {
        int Total = 0, Montants = 0;
    };
    std::map<std::pair<Bits, Bits>, Usages> aretes;
    for (const Facette_Test& f : facettes) {
        const Bits c[3] = {Bits_De(f.A), Bits_De(f.B), Bits_De(f.C)};
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const Bits& de = c[i];
            const Bits& vers = c[(i + 1) % 3];
            Usages& u = aretes[{std::min(de, vers), std::max(de, vers)}];
            ++u.Total;
            u.Montants += de < vers;
        }
    }
    Reference r;
    for (const auto& [cle, u] : aretes) {
        ++r.Aretes;
        r.Ouvertes += u.Total == 1;
        r.Non_Manifold += u.Total >= 3;
        r.Mal_Orientees += u.Total == 2 && u.Montants != 1;
    }
    return r;
}

// A closed torus damaged at random: facets taken away (open edges), wound the other way
// (misoriented), doubled (non-manifold), with two corners made one (left out), and zeros written
// -0.
std::vector<Facette_Test> Tore_Au_Hasard(std::size_t voulues) {
    const Maillage_Indexe m = Genere_Forme(Forme::Tore, voulues, 100.0);
    std::mt19937_64 alea(voulues);
    std::uniform_int_distribution<int> sort(0, 99);
    std::vector<Facette_Test> facettes;
    for (Facette_Test f : Facettes_De(m)) {
        switch (sort(alea)) {
        case 0:
            continue;
        case 1:
            std::swap(f.B, f.C);
            break;
        case 2:
            facettes.push_back(f);
            break;
        case 3:
            f.C = f.A;
            break;
        default:
            break;
        }
        for (Point3D* p : {&f.A, &f.B, &f.C}) {
            // The first cross-section lies in the plane y = 0: half its zeros written -0.
            if (p->Y == 0.0 && sort(alea) < 50) {
                p->Y = -0.0;
            }
        }
        facettes.push_back(f);
    }
    return facettes;
}

void Attend_Comme_La_Reference(const std::vector<Facette_Test>& facettes) {
    const Reference attendu = Compte_Reference(facettes);
    const Statistiques_Maillage s = Calcule_Statistiques(Geometrie_De(facettes));
    EXPECT_EQ(s.Aretes, attendu.Aretes);
    EXPECT_EQ(s.Aretes_Ouvertes, attendu.Ouvertes);
    EXPECT_EQ(s.Aretes_Non_Manifold, attendu.Non_Manifold);
    EXPECT_EQ(s.Aretes_Mal_Orientees, attendu.Mal_Orientees);
    // The mix meant: each kind present.
    EXPECT_GT(attendu.Ouvertes, 0);
    EXPECT_GT(attendu.Mal_Orientees, 0);
    EXPECT_GT(attendu.Non_Manifold, 0);
    EXPECT_EQ(s.Raison, Raison_Sans_Volume::Aretes_Ouvertes);
}

class Hasard : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Hasard, CommeLaReference) {
    Attend_Comme_La_Reference(Tore_Au_Hasard(GetParam()));
}

// The same facets in random order: the uses of an edge lie in different blocks and runs, and are
// found together across runs.
TEST_P(Hasard, CommeLaReferenceDansLeDesordre) {
    std::vector<Facette_Test> facettes = Tore_Au_Hasard(GetParam());
    std::mt19937_64 alea(GetParam() + 1);
    std::shuffle(facettes.begin(), facettes.end(), alea);
    Attend_Comme_La_Reference(facettes);
}

// From a few hundred facets up to many runs and partitions of the passes.
INSTANTIATE_TEST_SUITE_P(Statistiques, Hasard, ::testing::Values(400, 5000, 120000, 500000));

} // namespace
