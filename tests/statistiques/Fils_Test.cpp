// The figures on threads: the same to the last bit on any number of them, none left once computed,
// none for a small mesh; and the team that runs the passes.

#include "tests/statistiques/Montage_Statistiques.h"

#include "model/Fils_Paralleles.h"
#include "model/Statistiques/Travail_Parallele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

std::size_t Fils_Du_Processus() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator{}));
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

void Attend_Memes_Bits(const Statistiques_Maillage& a, const Statistiques_Maillage& b) {
    EXPECT_EQ(a.Nb_Facettes, b.Nb_Facettes);
    EXPECT_EQ(a.Boite_Definie, b.Boite_Definie);
    for (const auto& [x, y] : {std::pair{a.Boite_Min, b.Boite_Min}, std::pair{a.Boite_Max, b.Boite_Max}}) {
        EXPECT_EQ(Bits(x.X), Bits(y.X));
        EXPECT_EQ(Bits(x.Y), Bits(y.Y));
        EXPECT_EQ(Bits(x.Z), Bits(y.Z));
    }
    EXPECT_EQ(Bits(a.Aire), Bits(b.Aire));
    ASSERT_EQ(a.Volume.has_value(), b.Volume.has_value());
    if (a.Volume) {
        EXPECT_EQ(Bits(*a.Volume), Bits(*b.Volume));
    }
    EXPECT_EQ(a.Volume_Inverse, b.Volume_Inverse);
    EXPECT_EQ(a.Raison, b.Raison);
    EXPECT_EQ(a.Aretes, b.Aretes);
    EXPECT_EQ(a.Aretes_Ouvertes, b.Aretes_Ouvertes);
    EXPECT_EQ(a.Aretes_Non_Manifold, b.Aretes_Non_Manifold);
    EXPECT_EQ(a.Aretes_Mal_Orientees, b.Aretes_Mal_Orientees);
    EXPECT_EQ(a.Facettes_Degenerees, b.Facettes_Degenerees);
    EXPECT_EQ(a.Normales_Discordantes, b.Normales_Discordantes);
}

// A closed torus of 300000 facets, moved off the origin so that its sums are not exact, with
// some defects (a facet taken away, one wound the other way, one doubled, one flattened, one
// normal flipped) and a stretch of facets in random order, so that edges meet across runs.
std::vector<Facette_Test> Tore_Endommage() {
    std::vector<Facette_Test> f = Facettes_De(Genere_Forme(Forme::Tore, 300000, 77.7));
    for (Facette_Test& t : f) {
        for (Point3D* p : {&t.A, &t.B, &t.C}) {
            p->X += 1234.5678;
            p->Y -= 0.001;
        }
    }
    f.erase(f.begin() + 1000);
    std::swap(f[5000].B, f[5000].C);
    f.push_back(f[7000]);
    f[9000].C = f[9000].A;
    f[11000].Normale = Point3D{0, 0, -1};
    std::mt19937_64 alea(3);
    std::shuffle(f.begin() + 100000, f.begin() + 160000, alea);
    return f;
}

TEST(Statistiques_Paralleles, MemesBitsSurUnOuPlusieursFils) {
    const Geometrie g = Geometrie_De(Tore_Endommage());
    // Large enough that the standard choice goes to threads (on three cores or more).
    const std::uint64_t octets = 3 * static_cast<std::uint64_t>(g.Nb_Facettes) * sizeof(Point3D);
    ASSERT_GE(octets, Seuil_Paralleles_Standard);
    EXPECT_EQ(Fils_Statistiques(g), Fils_Paralleles(octets, Seuil_Paralleles_Standard, 0));

    const std::size_t fils_avant = Fils_Du_Processus();
    const Statistiques_Maillage seul = Calcule_Statistiques(g, 1);
    // The mix meant: each kind of defect, and no volume.
    EXPECT_GT(seul.Aretes_Ouvertes, 0);
    EXPECT_GT(seul.Aretes_Non_Manifold, 0);
    EXPECT_GT(seul.Aretes_Mal_Orientees, 0);
    EXPECT_GT(seul.Facettes_Degenerees, 0);
    EXPECT_GT(seul.Normales_Discordantes, 0);
    EXPECT_EQ(seul.Raison, Raison_Sans_Volume::Aretes_Ouvertes);
    for (const unsigned fils : {0u, 2u, 3u, 5u, 8u}) {
        SCOPED_TRACE(fils);
        Attend_Memes_Bits(Calcule_Statistiques(g, fils), seul);
        EXPECT_EQ(Fils_Du_Processus(), fils_avant);
    }
}

// The same bits with the volume given: the sums alone, on a closed torus.
TEST(Statistiques_Paralleles, MemeVolumeSurUnOuPlusieursFils) {
    std::vector<Facette_Test> f = Facettes_De(Genere_Forme(Forme::Tore, 250000, 10.0));
    for (Facette_Test& t : f) {
        for (Point3D* p : {&t.A, &t.B, &t.C}) {
            p->Z += 0.3;
        }
    }
    const Geometrie g = Geometrie_De(f);
    const Statistiques_Maillage seul = Calcule_Statistiques(g, 1);
    ASSERT_TRUE(seul.Volume);
    for (const unsigned fils : {2u, 7u, 8u}) {
        SCOPED_TRACE(fils);
        Attend_Memes_Bits(Calcule_Statistiques(g, fils), seul);
    }
}

TEST(Statistiques_Paralleles, PetitMaillageSurUnFil) {
    const Geometrie g = Geometrie_De(Facettes_De(Genere_Forme(Forme::Tore, 20000, 10.0)));
    EXPECT_EQ(Fils_Statistiques(g), 1u);
}

// Every task of every pass once, whichever thread takes it; passes of no task and of one.
TEST(Equipe_Fils, ChaqueTacheUneFoisParPasse) {
    Equipe_Fils equipe(4);
    EXPECT_EQ(equipe.Fils(), 4u);
    for (const std::size_t nombre : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        std::vector<std::atomic<int>> faites(nombre);
        std::atomic<bool> fil_hors_equipe{false};
        equipe.Execute(nombre, [&](std::size_t i, unsigned fil) {
            faites[i].fetch_add(1);
            fil_hors_equipe = fil_hors_equipe || fil >= 4;
        });
        for (const std::atomic<int>& n : faites) {
            EXPECT_EQ(n.load(), 1);
        }
        EXPECT_FALSE(fil_hors_equipe);
    }
}

// A task that throws: the tasks not yet begun are left, the exception comes back once the others
// have returned, and the team runs the next pass whole.
TEST(Equipe_Fils, ExceptionRenvoyeeEtEquipeReutilisable) {
    Equipe_Fils equipe(3);
    std::atomic<int> faites{0};
    EXPECT_THROW(equipe.Execute(100000,
                                [&](std::size_t i, unsigned) {
                                    if (i == 10) {
                                        throw std::runtime_error("tâche 10");
                                    }
                                    faites.fetch_add(1);
                                }),
                 std::runtime_error);
    EXPECT_LT(faites.load(), 100000 - 1);
    std::atomic<int> suivantes{0};
    equipe.Execute(50, [&](std::size_t, unsigned) { suivantes.fetch_add(1); });
    EXPECT_EQ(suivantes.load(), 50);
}

} // namespace
