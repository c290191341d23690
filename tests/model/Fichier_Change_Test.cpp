// A file that another program changes while it is read, ASCII or binary, growing, cut or rewritten
// in place: the failure box says so, after what was read is kept, exactly as a failure is handled.

#include "tests/model/Montage_Lecture.h"
#include "tests/support/Change_A_La_Lecture.h"
#include "tests/support/Fichier_Binaire.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Facettes_Ascii(int premiere, int nombre) {
    std::string texte;
    for (int i = premiere; i < premiere + nombre; ++i) {
        const std::string x = std::to_string(i);
        texte += "facet normal 0 0 1\r\nouter loop\r\nvertex " + x + " 0 0\r\nvertex 0 " + x +
                 " 0\r\nvertex 0 0 1\r\nendloop\r\nendfacet\r\n";
    }
    return texte;
}

std::string Facettes_Binaires(int nombre) {
    Fichier_Binaire f;
    f.Entete = "change";
    f.Facettes.resize(static_cast<std::size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        const auto x = static_cast<float>(i % 1000);
        f.Facettes[static_cast<std::size_t>(i)] = {{0, 0, 1}, {{{x, 0, 0}, {0, x, 0}, {0, 0, 1}}}};
    }
    return f.Octets();
}

enum class Changement { Grandit, Raccourcit, Reecrit };

struct Cas_Change {
    const char* nom;
    bool binaire;
    Changement changement;
};

constexpr int Facettes = 20'000;     // ASCII: 3 MB read in 4 KiB blocks
constexpr int Coupe = 12'000;        // ASCII: the facets left by the cut, far ahead of the reader
constexpr int Ajoutees = 100;        // ASCII: the facets added at the end
constexpr int Binaires = 8 * 20'972; // binary: 8 MB, eight of its reader's blocks

class Fichier_Change : public ::testing::TestWithParam<Cas_Change> {
  protected:
    Dossier_Temporaire dossier_;
};

TEST_P(Fichier_Change, LaBoiteLeDitApresCeQuiAEteLu) {
    const Cas_Change& c = GetParam();
    const std::string chemin = dossier_.Chemin("change.stl");
    const std::string entete = "solid change\r\n";
    const std::string octets =
        c.binaire ? Facettes_Binaires(Binaires) : entete + Facettes_Ascii(0, Facettes) + "endsolid\r\n";
    const double compte = c.binaire ? Binaires : Facettes;
    std::function<bool()> change;
    switch (c.changement) {
    case Changement::Grandit:
        change =
            Ajoute_A_La_Fin(chemin, c.binaire ? std::string(50, '\0') : Facettes_Ascii(Facettes, Ajoutees));
        break;
    case Changement::Raccourcit: // at the end of a facet
        change = Tronque_A(chemin, static_cast<long>(entete.size() + Facettes_Ascii(0, Coupe).size()));
        break;
    case Changement::Reecrit: // a letter of the name, in the header
        change = Reecrit_A(chemin, 6, "C");
        break;
    }
    // Should the change come only after the whole file was read, which is a sound load, the load is
    // tried again.
    bool vu = false;
    for (int essai = 0; essai < 5 && !vu; ++essai) {
        SCOPED_TRACE("essai " + std::to_string(essai));
        Ecrit_Fichier(chemin, octets);
        Vieillit(chemin);
        Change_A_La_Lecture pendant(chemin, change);
        Chargement ch;
        Charge_Chemin(chemin, ch, c.binaire ? 0 : 4096);
        ASSERT_TRUE(pendant.Fait());
        if (!ch.Echec()) { // the file as it was, whole: never a part of it without a box
            EXPECT_EQ(Piece.Geometrie.Nb_Facettes, compte);
            continue;
        }
        if (ch.Titre() == "Error #62") { // the cut reached the reader inside a facet: a failure too
            EXPECT_EQ(c.changement, Changement::Raccourcit);
            continue;
        }
        vu = true;
        EXPECT_EQ(ch.Titre(), "Error #56");
        EXPECT_EQ(ch.Texte(), "Le fichier a changé pendant la lecture : " + chemin);
        EXPECT_EQ(ch.Fenetre.Boites().size(), 1U);
        // The view is not fitted and no later progress line is shown.
        EXPECT_EQ(ch.Fenetre.Lignes(), (std::vector<std::string>{"CHARGEMENT DE " + chemin}));
        const double lues = Piece.Geometrie.Nb_Facettes;
        switch (c.changement) {
        case Changement::Grandit: // the added facets, when the reader came to them
            EXPECT_TRUE(lues == compte || (!c.binaire && lues == compte + Ajoutees)) << lues;
            break;
        case Changement::Raccourcit: // those it read before the cut, at least those the cut left
            EXPECT_GE(lues, Coupe);
            EXPECT_LE(lues, compte);
            break;
        case Changement::Reecrit:
            EXPECT_EQ(lues, compte);
            break;
        }
        // What was read is kept: the last facet read holds its vertices.
        const auto der = static_cast<std::int64_t>(lues) - 1;
        const double x = c.binaire ? static_cast<double>(der % 1000) : static_cast<double>(der);
        EXPECT_EQ(Piece.Geometrie.Sommets[3 * der + 1], (Point3D{0, x, 0}));
    }
    EXPECT_TRUE(vu) << "the file never changed before the reader's end";
}

INSTANTIATE_TEST_SUITE_P(Cas, Fichier_Change,
                         ::testing::Values(Cas_Change{"AsciiQuiGrandit", false, Changement::Grandit},
                                           Cas_Change{"AsciiQuiRaccourcit", false, Changement::Raccourcit},
                                           Cas_Change{"AsciiReecritSurPlace", false, Changement::Reecrit},
                                           Cas_Change{"BinaireQuiGrandit", true, Changement::Grandit},
                                           Cas_Change{"BinaireReecritSurPlace", true, Changement::Reecrit}),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
