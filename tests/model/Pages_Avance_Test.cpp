// The page helper of the mesh arrays: it maps pages ahead of the reader, no further than its
// window, stops before the storage it was given runs out, and a load that outgrows the reserved
// storage is read whole.

#include "Montage_Lecture.h"

#include "geometry/Fonction.h"
#include "model/Lecture_Rapide/Pages_Avance.h"
#include "model/Tableau_Points.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether the page holding `adresse` is resident.
bool Residente(const void* adresse) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto debut = reinterpret_cast<std::uintptr_t>(adresse) & ~(page - 1);
    unsigned char etat = 0;
    EXPECT_EQ(::mincore(reinterpret_cast<void*>(debut), page, &etat), 0);
    return (etat & 1) != 0;
}

// Waits, a bounded time, for the page holding `adresse` to become resident.
bool Devient_Residente(const void* adresse) {
    for (int i = 0; i < 400 && !Residente(adresse); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Residente(adresse);
}

TEST(Pages_Avance, MappeDevantLeLecteurDansSaFenetre) {
    constexpr std::uint64_t Facettes = 2'000'000; // 48 MB of one array
    Tableau_Points t;
    t.Reserve(static_cast<std::int64_t>(Facettes) - 1);
    const Point3D* d = t.Donnees();
    const std::uint64_t loin = 16 * Pages_Avance::Fenetre; // 24 MB on, past any huge page nearby
    ASSERT_FALSE(Residente(d + loin));

    Pages_Avance pages({{d, Facettes * sizeof(Point3D), sizeof(Point3D)}}, 0);
    EXPECT_TRUE(Devient_Residente(d + Pages_Avance::Fenetre / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Residente(d + loin)) << "the helper ran past its window";

    // The reader moves on: the helper follows it.
    pages.Avance(loin);
    EXPECT_TRUE(Devient_Residente(d + loin + Pages_Avance::Fenetre / 2));
    EXPECT_FALSE(Residente(d + Facettes - 1));

    // Near the end of the storage the helper is stopped and waited for, so the reader may grow
    // the array; a second stop does nothing.
    pages.Avance(Facettes - 1);
    pages.Arrete();
    t.Redimensionne(static_cast<std::int64_t>(3 * Facettes));
    EXPECT_EQ(t.Taille(), 3 * Facettes + 1);
}

// Short facets: three times as many as the file size lets the reader reserve for, so the arrays
// grow past the storage the helper was working in.
TEST(Pages_Avance, ChargementQuiDepasseLaReserve) {
    constexpr int Facettes = 300'000;
    std::string texte = "solid court\r\n";
    texte.reserve(static_cast<std::size_t>(Facettes) * 80);
    for (int i = 0; i < Facettes; ++i) {
        const std::string x = std::to_string(i % 1000);
        texte += "facet normal 0 0 1\r\nouter loop\r\nvertex " + x + " 0 0\r\nvertex 0 " + x +
                 " 0\r\nvertex 0 0 " + std::to_string(i % 7) + "\r\nendloop\r\nendfacet\r\n";
    }
    Dossier_Temporaire dossier;
    const std::string chemin = dossier.Ecrit("court.stl", texte);
    ASSERT_GT(static_cast<double>(Facettes), 2.5 * static_cast<double>(texte.size()) / 250);

    Chargement c;
    Charge_Chemin(chemin, c);
    ASSERT_FALSE(c.Echec()) << c.Texte();
    EXPECT_EQ(c.Nom, "court");
    const Geometrie& G = Piece.Geometrie;
    ASSERT_EQ(G.Nb_Facettes, Facettes);
    EXPECT_EQ(G.Sommets.Taille(), 3 * static_cast<std::size_t>(Facettes) + 1);
    const std::size_t der = Facettes - 1; // x is 999
    EXPECT_EQ(Element(G.Sommets, 3 * der), (Point3D{999, 0, 0}));
    EXPECT_EQ(Element(G.Sommets, 3 * der + 1), (Point3D{0, 999, 0}));
    const auto z = static_cast<double>(der % 7);
    EXPECT_EQ(Element(G.Sommets, 3 * der + 2), (Point3D{0, 0, z}));
    Triangle T;
    T.Sommet = {Point3D{999, 0, 0}, Point3D{0, 999, 0}, Point3D{0, 0, z}};
    EXPECT_EQ(Element(G.Centres, der), Centre_Facette(T));
    EXPECT_EQ(Element(G.Normales, der), (Point3D{0, 0, 1}));
    EXPECT_EQ(Enc_Max, (Point3D{999, 999, 6}));
}

} // namespace
