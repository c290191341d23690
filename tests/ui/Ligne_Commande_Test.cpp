// The viewer's command line: how it is read, and the real program run as a process without a
// display for the answers that need no window.

#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Processus.h"
#include "ui/Ligne_Commande.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One row of the table: the arguments given and the three fields the reader must return for them.
// Nom also becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct Cas_Ligne {
    const char* Nom;
    QStringList Arguments; // after the program
    Demande_Visionneuse Demande;
    std::string Fichier;
    std::string Erreur;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Cas_Ligne. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Cas_Ligne& cas, std::ostream* os) {
    *os << cas.Nom;
}

class Lecture : public ::testing::TestWithParam<Cas_Ligne> {};

} // namespace

TEST_P(Lecture, DonneLaDemandeEtLeFichier) {
    const Cas_Ligne& cas = GetParam();
    // The program's name is put first, as in a real argument list, so the row with no arguments
    // still passes a list of one element.
    const Ligne_Commande ligne = Lit_Ligne_Commande(QStringList{QStringLiteral("nubrik")} + cas.Arguments);
    EXPECT_EQ(ligne.Demande, cas.Demande);
    EXPECT_EQ(ligne.Fichier, cas.Fichier);
    EXPECT_EQ(ligne.Erreur, cas.Erreur);
}

using D = Demande_Visionneuse;
// In the accented path the literal is cut after \xa8 because the "c" and "e" that follow are
// hexadecimal digits and would be taken into the escape. Erreur holds the bare message; the
// "nubrik: " before it appears only in the process tests below.
INSTANTIATE_TEST_SUITE_P(
    Ligne_Commande, Lecture,
    ::testing::Values(Cas_Ligne{"Rien", {}, D::Ouvrir, "", ""},
                      Cas_Ligne{"UnFichier", {"piece.stl"}, D::Ouvrir, "piece.stl", ""},
                      // The path reaches the reader as the file system's bytes (UTF-8 here).
                      Cas_Ligne{"CheminAccentue",
                                {QString::fromUtf8("/tmp/pièce é.STL")},
                                D::Ouvrir,
                                "/tmp/pi\xc3\xa8"
                                "ce \xc3\xa9.STL",
                                ""},
                      Cas_Ligne{"Aide", {"--help"}, D::Aide, "", ""},
                      Cas_Ligne{"AideCourte", {"-h"}, D::Aide, "", ""},
                      Cas_Ligne{"Version", {"--version"}, D::Version, "", ""},
                      Cas_Ligne{"AideApresUnFichier", {"a.stl", "--help"}, D::Aide, "", ""},
                      Cas_Ligne{"FinDesOptions", {"--", "-piece.stl"}, D::Ouvrir, "-piece.stl", ""},
                      Cas_Ligne{"TiretSeulEstUnFichier", {"-"}, D::Ouvrir, "-", ""},
                      Cas_Ligne{"OptionInconnue", {"--bogus"}, D::Erreur, "", "unknown option --bogus"},
                      Cas_Ligne{"DeuxFichiers",
                                {"a.stl", "b.stl"},
                                D::Erreur,
                                "",
                                "only one FILE can be opened; extra argument b.stl"},
                      Cas_Ligne{"NomVide", {""}, D::Erreur, "", "empty FILE name"}),
    [](const ::testing::TestParamInfo<Cas_Ligne>& info) { return std::string(info.param.Nom); });

namespace {

// The viewer run with no display at all.
class Sans_Affichage : public ::testing::Test {
  protected:
    void SetUp() override {
        // This changes the environment of the test process itself, and nothing here sets the
        // variables again afterwards. QT_QPA_PLATFORM goes too, since it could name a Qt platform
        // that needs no display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }
    Resultat_Processus Nubrik(const std::vector<std::string>& arguments) {
        return Lance(NUBRIK_VISIONNEUSE, arguments, dossier.Chemin());
    }
    Dossier_Temporaire dossier;
};

} // namespace

TEST_F(Sans_Affichage, AideEtVersion) {
    const Resultat_Processus aide = Nubrik({"--help"});
    EXPECT_EQ(aide.Statut, 0);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the output begins with this line.
    EXPECT_EQ(aide.Sortie.rfind("usage: nubrik [FILE]\n", 0), 0U) << aide.Sortie;
    EXPECT_NE(aide.Sortie.find("--version"), std::string::npos);
    EXPECT_EQ(aide.Erreurs, "");

    const Resultat_Processus version = Nubrik({"--version"});
    EXPECT_EQ(version.Statut, 0);
    EXPECT_EQ(version.Sortie, "nubrik " NUBRIK_VERSION "\n");
    EXPECT_EQ(version.Erreurs, "");
}

TEST_F(Sans_Affichage, ErreursDUsageSortentAvecLeCode2) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Premiere_Ligne;
    } cas[] = {
        {{"--bogus"}, "nubrik: unknown option --bogus\n"},
        {{"a.stl", "b.stl"}, "nubrik: only one FILE can be opened; extra argument b.stl\n"},
    };
    for (const auto& c : cas) {
        const Resultat_Processus r = Nubrik(c.Arguments);
        EXPECT_EQ(r.Statut, 2) << c.Premiere_Ligne;
        // The whole error output is compared: the message line, then the usage text, with nothing
        // before, between or after.
        EXPECT_EQ(r.Erreurs, c.Premiere_Ligne + Usage_Visionneuse);
        EXPECT_EQ(r.Sortie, "");
    }
}

// Qt aborts when it finds no display; the viewer says so and exits instead.
TEST_F(Sans_Affichage, UnFichierSansAffichageEstRefuseClairement) {
    // A solid with no facets but with CR LF ends, so that line ends are no reason to refuse it.
    Ecrit_Fichier(dossier.Chemin() / "piece.stl", "solid vide\r\nendsolid vide\r\n");
    const Resultat_Processus r = Nubrik({"piece.stl"});
    // Status 1 sets this refusal apart from the usage errors, which exit with 2.
    EXPECT_EQ(r.Statut, 1);
    EXPECT_EQ(r.Erreurs, "nubrik: no display to open the window on (DISPLAY is not set)\n");
}
