// nubrik-info, run as a process, reads a binary file as the viewer does and reports a damaged one,
// and one that is not STL at all.

#include "tests/support/Autres_Formats.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Fichier_Binaire.h"
#include "tests/support/Processus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The normal has length 2, so a reader that normalises it is told from one that stores it as read;
// the header starts with "solid" as an ASCII file does, and the file must still be read as binary.
Fichier_Binaire Un_Triangle() {
    Fichier_Binaire f;
    f.Entete = "solid triangle";
    f.Facettes = {{{0, 0, 2}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}};
    return f;
}

TEST(Info_Binaire, LitUnFichierBinaireCommeLaVisionneuse) {
    const Dossier_Temporaire dossier;
    const auto chemin = dossier.Chemin() / "triangle.stl";
    Ecrit_Fichier(chemin.string(), Un_Triangle().Octets());
    const Resultat_Processus r = Lance(NUBRIK_INFO, {"--json", "--dump", chemin.string()}, dossier.Chemin());
    // A run that failed may have printed no JSON, on which parse throws, so the test stops here
    // and shows the process's errors.
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    const auto j = nlohmann::json::parse(r.Sortie);
    EXPECT_EQ(j["name"], "solid triangle");
    EXPECT_EQ(j["facets"], 1);
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_EQ(j["messages"], (nlohmann::json{"CHARGEMENT DE " + chemin.string(), "Maillage de 1 Facettes",
                                             "Mise a jour paramètres de visu : 100"}));
    EXPECT_EQ(j["Normales"][0], (nlohmann::json{0.0, 0.0, 1.0}));
    // A centre weighs the third vertex for half and the other two for a quarter each: X = (0 + 1)
    // / 4 + 0 / 2 = 0.25 and Y = (0 + 0) / 4 + 1 / 2 = 0.5.
    EXPECT_EQ(j["Centres"][0], (nlohmann::json{0.25, 0.5, 0.0}));
}

TEST(Info_Binaire, UnFichierTronqueSortAvecLaBoiteDEchec) {
    const Dossier_Temporaire dossier;
    const auto chemin = dossier.Chemin() / "tronque.stl";
    const std::string octets = Un_Triangle().Octets();
    // The whole file is 80 + 4 + 50 = 134 bytes; 124 are left, so the one facet has 40 of its 50
    // bytes and does not count, while the header still gives the name.
    Ecrit_Fichier(chemin.string(), octets.substr(0, octets.size() - 10));
    const Resultat_Processus r = Lance(NUBRIK_INFO, {"--json", chemin.string()}, dossier.Chemin());
    EXPECT_EQ(r.Statut, 1) << r.Erreurs;
    const auto j = nlohmann::json::parse(r.Sortie);
    EXPECT_EQ(j["failure"]["title"], "Error #62");
    EXPECT_EQ(j["facets"], 0);
    EXPECT_EQ(j["name"], "solid triangle");
}

// A PNG image and an ASCII STL in UTF-16, each renamed as an STL file: the report says what they
// are, with no facet, in JSON and in text.
TEST(Info_Binaire, UnFichierQuiNEstPasSTLEstRefuse) {
    const Dossier_Temporaire dossier;
    const struct {
        std::string Octets;
        std::string Format;
    } cas[] = {{Image_PNG(8), "une image PNG"},
               {En_Unicode(Facette_Ascii, 2, true, false), "un texte en UTF-16"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Format);
        const std::string chemin = dossier.Ecrit("cube.stl", k.Octets);
        const std::string texte = "Format de fichier non valide : le fichier " + chemin +
                                  " n'est pas un fichier STL mais " + k.Format;
        const Resultat_Processus r = Lance(NUBRIK_INFO, {"--json", chemin}, dossier.Chemin());
        EXPECT_EQ(r.Statut, 1) << r.Erreurs;
        const auto j = nlohmann::json::parse(r.Sortie);
        EXPECT_EQ(j["failure"]["title"], "Error #321");
        EXPECT_EQ(j["failure"]["text"], texte);
        EXPECT_EQ(j["facets"], 0);
        // Unlike the truncated file, a refused one gets no name from its first bytes.
        EXPECT_EQ(j["name"], "");
        // Braces around one string make a JSON array of one element, not a string.
        EXPECT_EQ(j["messages"], nlohmann::json{"CHARGEMENT DE " + chemin});

        // The same file without --json: the box's title and text have to appear in the plain
        // report too, with the same exit status.
        const Resultat_Processus t = Lance(NUBRIK_INFO, {chemin}, dossier.Chemin());
        EXPECT_EQ(t.Statut, 1) << t.Erreurs;
        EXPECT_NE(t.Sortie.find("load failure box: [Error #321] " + texte + "\n"), std::string::npos)
            << t.Sortie;
        EXPECT_NE(t.Sortie.find("facets:  0\n"), std::string::npos) << t.Sortie;
    }
}

} // namespace
