// nubrik-info run as a process, on small files written by each test.

#include "geometry/Echec.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Fichier_Binaire.h"
#include "tests/support/Processus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The two-facet part: name with an inner blank, a normal (3, 0, 4) to normalise, CR LF line ends.
const std::string Deux_Facettes = "solid  my part  \r\n"
                                  "facet normal 3 0 4\r\n"
                                  "outer loop\r\n"
                                  "vertex 0 0 0\r\n"
                                  "vertex 4 0 0\r\n"
                                  "vertex 0 4 0\r\n"
                                  "endloop\r\n"
                                  "endfacet\r\n"
                                  "facet normal 0 0 -1\r\n"
                                  "outer loop\r\n"
                                  "vertex 1 -1 5\r\n"
                                  "vertex 2 2 2\r\n"
                                  "vertex 0 0 0\r\n"
                                  "endloop\r\n"
                                  "endfacet\r\n"
                                  "endsolid\r\n";

// Common ground for the tests: a scratch folder for each, a way to put exact bytes in it, and two
// ways to run the program, either raw or with its JSON report checked and parsed.
class Info : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier;

    // Writing under a name already used replaces the content; several tests rely on this to go
    // through their cases with a single path.
    std::string Fixture(const std::string& nom, const std::string& octets) {
        const auto chemin = dossier.Chemin() / nom;
        Ecrit_Fichier(chemin, octets);
        return chemin.string();
    }
    Resultat_Processus Info_Lance(const std::vector<std::string>& arguments) {
        return Lance(NUBRIK_INFO, arguments, dossier.Chemin());
    }
    // Runs with --json (plus `autres`) and parses the one object it prints.
    json Json_De(const std::vector<std::string>& autres, int statut_attendu) {
        // --json goes first so that `autres` may end with "--" and a file name, after which
        // nothing is read as an option.
        std::vector<std::string> arguments{"--json"};
        arguments.insert(arguments.end(), autres.begin(), autres.end());
        const Resultat_Processus r = Info_Lance(arguments);
        EXPECT_EQ(r.Statut, statut_attendu) << r.Erreurs;
        // Holds for the failing cases too: a load or save that fails is reported inside the JSON
        // and leaves the error output empty.
        EXPECT_EQ(r.Erreurs, "");
        return json::parse(r.Sortie); // throws, and fails the test, unless it is exactly one JSON value
    }
};

// The components are doubles, and the JSON library compares numbers by value, so Triple(0, 0, 0)
// also equals an array written with whole numbers.
json Triple(double x, double y, double z) {
    return json::array({x, y, z});
}

TEST_F(Info, SummaryShowsThePanelLinesAndWhatWasRead) {
    const std::string f = Fixture("deux.stl", Deux_Facettes);
    const Resultat_Processus r = Info_Lance({f});
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    // rfind with position 0 can only match at the very start, so the panel lines must open the
    // report.
    EXPECT_EQ(r.Sortie.rfind("CHARGEMENT DE " + f +
                                 "\nMaillage de 2 Facettes\n"
                                 "Mise a jour paramètres de visu : 100\n",
                             0),
              0u)
        << r.Sortie;
    EXPECT_NE(r.Sortie.find("name:    my part\n"), std::string::npos) << r.Sortie;
    EXPECT_NE(r.Sortie.find("facets:  2\n"), std::string::npos) << r.Sortie;
    // The box covers the vertices of both facets: x from 0 to 4, y from -1 to 4 and z from 0 to 5.
    // The low y and the high z both come from the vertex (1, -1, 5).
    EXPECT_NE(r.Sortie.find("bbox:    (0, -1, 0) to (4, 4, 5)\n"), std::string::npos) << r.Sortie;
    EXPECT_NE(r.Sortie.find("grid half-width 100, step 2, scale 0.1,"), std::string::npos) << r.Sortie;
    EXPECT_EQ(r.Sortie.find("failure box"), std::string::npos) << r.Sortie;
}

TEST_F(Info, TextDumpListsTheArrays) {
    const Resultat_Processus r = Info_Lance({"--dump", Fixture("deux.stl", Deux_Facettes)});
    EXPECT_EQ(r.Statut, 0);
    // The normal (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). Each array has one element of
    // zeros past the last one used, so two facets give Normales(2) and Sommets(6). The line ends
    // in the patterns make each match a whole line.
    for (const char* ligne :
         {"\nNormales(0) (0.6, 0, 0.8)\n", "\nNormales(2) (0, 0, 0)\n", "\nCentres(1) (0.75, 0.25, 1.75)\n",
          "\nSommets(3) (1, -1, 5)\n", "\nSommets(6) (0, 0, 0)\n"}) {
        EXPECT_NE(r.Sortie.find(ligne), std::string::npos) << ligne;
    }
    // Six vertices and the extra element take the indices 0 to 6, so 7 would be past the upper
    // bound.
    EXPECT_EQ(r.Sortie.find("Sommets(7)"), std::string::npos);
}

TEST_F(Info, JsonHasTheDocumentedKeysTypesAndValues) {
    const std::string f = Fixture("deux.stl", Deux_Facettes);
    const json j = Json_De({f}, 0);
    // The keys in the order written.
    const ordered_json dans_l_ordre = ordered_json::parse(Info_Lance({"--json", f}).Sortie);
    // The json type sorts its keys, so the order is taken from a second run parsed as
    // ordered_json, while the values are checked on the first.
    std::vector<std::string> cles;
    for (const auto& [cle, valeur] : dans_l_ordre.items()) {
        cles.push_back(cle);
    }
    EXPECT_EQ(cles, (std::vector<std::string>{"file", "name", "facets", "messages", "failure", "bbox", "view",
                                              "seconds"}));
    EXPECT_EQ(j["file"], f);
    EXPECT_EQ(j["name"], "my part");
    ASSERT_TRUE(j["facets"].is_number_integer());
    EXPECT_EQ(j["facets"], 2);
    EXPECT_EQ(j["messages"], json::array({"CHARGEMENT DE " + f, "Maillage de 2 Facettes",
                                          "Mise a jour paramètres de visu : 100"}));
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_EQ(j["bbox"], json({{"min", Triple(0, -1, 0)}, {"max", Triple(4, 4, 5)}}));

    const json& v = j["view"];
    std::vector<std::string> cles_vue;
    for (const auto& [cle, valeur] : dans_l_ordre["view"].items()) {
        cles_vue.push_back(cle);
    }
    EXPECT_EQ(cles_vue, (std::vector<std::string>{"Grille_Taille", "Grille_Pas", "Echelle", "Pas_Zoom",
                                                  "Trans_H", "Trans_V", "Old_X", "Old_Y"}));
    // The type needs its own check, because 100.0 would also compare equal to 100.
    ASSERT_TRUE(v["Grille_Taille"].is_number_integer());
    ASSERT_TRUE(v["Grille_Pas"].is_number_integer());
    EXPECT_EQ(v["Grille_Taille"], 100);
    EXPECT_EQ(v["Grille_Pas"], 2);
    // The 32-bit scale, written exactly as the double it widens to, and the zoom step made from it.
    EXPECT_EQ(v["Echelle"].get<double>(), static_cast<double>(0.1f));
    // The scale is widened to double before the product, as the cast here does. Multiplying in 32
    // bits would round differently and break this exact comparison.
    EXPECT_EQ(v["Pas_Zoom"].get<double>(), static_cast<double>(0.1f) * 0.02);
    for (const char* cle : {"Trans_H", "Trans_V", "Old_X", "Old_Y"}) {
        EXPECT_TRUE(v[cle].is_number()) << cle;
        EXPECT_EQ(v[cle].get<double>(), 0.0) << cle;
    }
    // A whole number written without a decimal point would parse as an integer and fail this
    // check. The bounds only catch a senseless time; they do not measure speed.
    ASSERT_TRUE(j["seconds"].is_number_float());
    EXPECT_GE(j["seconds"].get<double>(), 0.0);
    EXPECT_LT(j["seconds"].get<double>(), 60.0);
}

TEST_F(Info, DumpGivesEveryElementUpToEachUpperBound) {
    // The expected arrays include the extra last element. The centres are not the mean of the
    // three corners but the midpoint of C and the middle of AB: for (0, 0, 0), (4, 0, 0), (0, 4,
    // 0) the middle of AB is (2, 0, 0), and halfway to C is (1, 2, 0). The second facet goes
    // through (1.5, 0.5, 3.5) to (0.75, 0.25, 1.75).
    struct Cas {
        const char* quoi;
        std::string octets;
        int statut;
        json normales, centres, sommets;
    };
    const Cas cas[] = {
        {"two facets", Deux_Facettes, 0,
         json::array({Triple(0.6, 0, 0.8), Triple(0, 0, -1), Triple(0, 0, 0)}),
         json::array({Triple(1, 2, 0), Triple(0.75, 0.25, 1.75), Triple(0, 0, 0)}),
         json::array({Triple(0, 0, 0), Triple(4, 0, 0), Triple(0, 4, 0), Triple(1, -1, 5), Triple(2, 2, 2),
                      Triple(0, 0, 0), Triple(0, 0, 0)})},
        // Header alone: each array keeps the one element Init_Piece gives it; the fit fails.
        {"no facet", "solid vide\r\n", 1, json::array({Triple(0, 0, 0)}), json::array({Triple(0, 0, 0)}),
         json::array({Triple(0, 0, 0)})},
        // Cut after the first vertex: that facet keeps (0, 0, 0) for the rest and for its centre.
        {"cut in a block", "solid\r\nfacet normal 0 0 2\r\nouter loop\r\nvertex 1 2 3\r\n", 1,
         json::array({Triple(0, 0, 1), Triple(0, 0, 0)}), json::array({Triple(0, 0, 0), Triple(0, 0, 0)}),
         json::array({Triple(1, 2, 3), Triple(0, 0, 0), Triple(0, 0, 0), Triple(0, 0, 0)})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A failed load still prints its arrays, so the cases with status 1 show what was stored
        // before the failure.
        const json j = Json_De({"--dump", Fixture("dump.stl", c.octets)}, c.statut);
        EXPECT_EQ(j["Normales"], c.normales);
        EXPECT_EQ(j["Centres"], c.centres);
        EXPECT_EQ(j["Sommets"], c.sommets);
    }
}

TEST_F(Info, SaveWritesAFileThatReadsBackToTheSameMesh) {
    const std::string f = Fixture("deux.stl", Deux_Facettes);
    const std::string sortie = (dossier.Chemin() / "copie.stl").string();
    const json j = Json_De({"--dump", "--save", sortie, f}, 0);
    EXPECT_EQ(j["saved"], true);
    EXPECT_TRUE(j["save_failure"].is_null());

    const json relu = Json_De({"--dump", sortie}, 0);
    EXPECT_EQ(relu["name"], sortie); // the writer puts the path on the "solid" line
    EXPECT_EQ(relu["facets"], 2);
    // Compared with no tolerance: the writer must put down enough digits for a normal such as
    // (0.6, 0, 0.8) to read back, and be normalised again, to the same value.
    EXPECT_EQ(relu["Normales"], j["Normales"]);
    EXPECT_EQ(relu["Sommets"], j["Sommets"]);
    EXPECT_EQ(relu["bbox"], j["bbox"]);
}

TEST_F(Info, FailedSaveIsReportedAndExitsWithOne) {
    const std::string f = Fixture("deux.stl", Deux_Facettes);
    // The folder "absent" is never created, so the output file cannot be opened.
    const std::string sortie = (dossier.Chemin() / "absent" / "copie.stl").string();
    const json j = Json_De({"--save", sortie, f}, 1);
    // The load itself went well, so "failure" stays null and the mesh is reported; the status 1
    // comes from the save alone.
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_EQ(j["facets"], 2);
    EXPECT_EQ(j["saved"], false);
    ASSERT_TRUE(j["save_failure"].is_object());
    EXPECT_EQ(j["save_failure"]["title"], " Sauver STL");
    EXPECT_FALSE(j["save_failure"]["text"].get<std::string>().empty());

    const Resultat_Processus texte = Info_Lance({"--save", sortie, f});
    EXPECT_EQ(texte.Statut, 1);
    // The save's title begins with a blank, which is why one follows the opening bracket.
    EXPECT_NE(texte.Sortie.find("save:    failed, " + sortie + "\nsave failure box: [ Sauver STL] "),
              std::string::npos)
        << texte.Sortie;
}

// Builds the title from the enum's number, so the expected titles follow Code_Echec if its values
// change.
std::string Titre(Code_Echec code) {
    return "Error #" + std::to_string(static_cast<int>(code));
}

TEST_F(Info, FailureBoxGivesExitOneWithItsTitleAndText) {
    const auto dossier_seul = dossier.Chemin() / "un-dossier";
    std::filesystem::create_directory(dossier_seul);
    // An empty titre or texte loosens the check where the exact wording is not fixed by this test.
    // lignes is the number of panel lines expected; a load that succeeds gives three, and these
    // stop after one or two.
    struct Cas {
        const char* quoi;
        std::string chemin;
        std::string titre; // empty: any "Error #" title
        std::string texte; // empty: any text that is not empty
        std::size_t lignes;
    };
    const Cas cas[] = {
        {"LF-only file", Fixture("unix.stl", "solid x\nfacet normal 0 0 1\nouter loop\n"),
         Titre(Code_Echec::Fichier_Unix), "Attention Fichier Ascii UNIX", 1},
        {"empty file", Fixture("vide.stl", ""), Titre(Code_Echec::Fin_Fichier), "", 1},
        {"missing file", (dossier.Chemin() / "absent.stl").string(), Titre(Code_Echec::Fichier_Introuvable),
         "", 1},
        {"a folder", dossier_seul.string(), "", "", 1},
        {"header and no facet", Fixture("entete.stl", "solid rien\r\n"), Titre(Code_Echec::Depassement), "",
         2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const json j = Json_De({c.chemin}, 1);
        // ASSERT, because the lines below read members of the object and cannot work on a null.
        ASSERT_TRUE(j["failure"].is_object());
        const std::string titre = j["failure"]["title"];
        const std::string texte = j["failure"]["text"];
        if (c.titre.empty()) {
            EXPECT_EQ(titre.rfind("Error #", 0), 0u) << titre;
        } else {
            EXPECT_EQ(titre, c.titre);
        }
        if (c.texte.empty()) {
            EXPECT_FALSE(texte.empty());
        } else {
            EXPECT_EQ(texte, c.texte);
        }
        EXPECT_EQ(j["messages"].size(), c.lignes);

        const Resultat_Processus r = Info_Lance({c.chemin});
        EXPECT_EQ(r.Statut, 1);
        // The text report must carry the same title and text as the JSON one, so what the first
        // run gave is looked for here.
        EXPECT_NE(r.Sortie.find("load failure box: [" + titre + "] " + texte + "\n"), std::string::npos)
            << r.Sortie;
    }
}

TEST_F(Info, BinaryFileGivesAValidReport) {
    // A binary STL whose header starts with "solid" as an ASCII file does, and whose records hold
    // NUL, CR, LF and bytes above 127: in the floats (1.0f is 00 00 80 3F, -1.5f 00 00 C0 BF, the
    // value `c` is 0D 0A 0D 41) and in each attribute (0D 0A).
    const float c = std::bit_cast<float>(std::uint32_t{0x410D0A0D});
    Fichier_Binaire f;
    // The NUL is appended as a separate character because a string built from a literal alone
    // would stop at it. The blank in front and the blank and tab before the NUL are there to be
    // trimmed.
    f.Entete = std::string(" solid binaire \t") + '\0' + "suite ignorée";
    f.Remplissage = ' ';
    f.Attribut = 0x0A0D;
    // x runs from 0 to 31.5 in steps of 0.5 and the third vertex stays at x = -1.5. The box is
    // therefore -1.5 to 31.5 in x, -1.5 to 1 in y, and 0 to `c`, about 8.815, in z.
    for (int i = 0; i < 64; ++i) {
        const float x = static_cast<float>(i) * 0.5F;
        f.Facettes.push_back({{0, 0, 1}, {{{x, -1.5F, 0}, {x, 1, 0}, {-1.5F, 0, c}}}});
    }
    const std::string chemin = Fixture("binaire.stl", f.Octets());
    // Status 0 shows that the file was taken as binary in spite of "solid", and that no byte in it
    // was dropped or changed as a line end.
    const json j = Json_De({chemin}, 0);
    // The name is the header up to its first NUL, blanks trimmed.
    EXPECT_EQ(j["name"], "solid binaire");
    EXPECT_EQ(j["facets"], 64);
    EXPECT_TRUE(j["failure"].is_null()) << j["failure"];
    EXPECT_EQ(j["messages"], json::array({"CHARGEMENT DE " + chemin, "Maillage de 64 Facettes",
                                          "Mise a jour paramètres de visu : 100"}));
    EXPECT_EQ(j["bbox"],
              json({{"min", Triple(-1.5, -1.5, 0)}, {"max", Triple(31.5, 1, static_cast<double>(c))}}));
    EXPECT_EQ(j["view"]["Grille_Taille"], 100);

    const Resultat_Processus r = Info_Lance({chemin});
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_NE(r.Sortie.find("\nname:    solid binaire\nfacets:  64\n"), std::string::npos) << r.Sortie;
    EXPECT_EQ(r.Sortie.find("failure box"), std::string::npos) << r.Sortie;
}

TEST_F(Info, UsageErrorsExitWithTwoAndSayWhatIsWrong) {
    const std::string f = Fixture("deux.stl", Deux_Facettes);
    // message is only the start of what is expected on the error output; the usage line must
    // follow it.
    struct Cas {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Cas cas[] = {
        {{}, "no FILE given"},
        {{"--json"}, "no FILE given"},
        {{"--bogus", f}, "unknown option --bogus"},
        {{f, "--save"}, "--save needs the path of the file to write"},
        {{f, f}, "only one FILE can be loaded"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        const Resultat_Processus r = Info_Lance(c.arguments);
        // Status 2 is for a wrong command line, as against 1 for a load or save that failed.
        // Nothing goes to the standard output, so a script reading it never gets half a report.
        EXPECT_EQ(r.Statut, 2);
        EXPECT_EQ(r.Sortie, "");
        EXPECT_EQ(r.Erreurs.rfind(std::string("nubrik-info: ") + c.message, 0), 0u) << r.Erreurs;
        EXPECT_NE(r.Erreurs.find("usage: nubrik-info [--json] [--dump] [--save OUT] FILE\n"),
                  std::string::npos);
    }
}

TEST_F(Info, DoubleDashLetsAFileNameStartWithADash) {
    // The returned full path is ignored on purpose: it would start with the folder, and only the
    // bare name begins with a dash and could be taken for an option.
    Fixture("-tiret.stl", Deux_Facettes);
    // The child runs in the scratch folder, so the relative name finds the file.
    const json j = Json_De({"--", "-tiret.stl"}, 0);
    EXPECT_EQ(j["file"], "-tiret.stl");
    EXPECT_EQ(j["facets"], 2);
}

TEST_F(Info, HelpAndVersion) {
    // Help that was asked for goes to the standard output with status 0, whereas the usage line
    // after a mistake goes to the error output with status 2.
    const Resultat_Processus aide = Info_Lance({"--help"});
    EXPECT_EQ(aide.Statut, 0);
    EXPECT_EQ(aide.Sortie.rfind("usage: nubrik-info [--json] [--dump] [--save OUT] FILE\n", 0), 0u);
    EXPECT_NE(aide.Sortie.find("Exit status"), std::string::npos);

    const Resultat_Processus version = Info_Lance({"--version"});
    EXPECT_EQ(version.Statut, 0);
    // NUBRIK_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.Sortie, "nubrik-info " NUBRIK_VERSION "\n");
}

TEST_F(Info, TextsThatAreNotUtf8AreDecodedAsWindows1252) {
    struct Cas {
        const char* quoi;
        std::string entete;
        std::string nom;
    };
    // A header that is not valid UTF-8 is decoded byte by byte, so 0x80 gives the euro sign, the
    // unassigned 0x81 gives U+0081 and a lone 0xC3 gives U+00C3. Valid UTF-8 is left as it is. The
    // "pi...ce" literals are split because a \x escape takes in all the hex digits that follow,
    // and "c" and "e" are hex digits.
    const Cas cas[] = {
        {"Latin-1 letters", "solid caf\xe9 cr\xe8me\r\n", "caf\u00e9 cr\u00e8me"},
        {"Windows-1252 signs", "solid \x80 \x93x\x94 \x9c\r\n", "\u20ac \u201cx\u201d \u0153"},
        {"unassigned byte", "solid a\x81z\r\n", "a\u0081z"},
        {"valid UTF-8 stays",
         "solid pi\xc3\xa8"
         "ce\r\n",
         "pi\u00e8ce"},
        {"cut UTF-8 sequence", "solid \xc3\r\n", "\u00c3"},
        {"control bytes", std::string("solid a\x01") + '\0' + "b\r\n", std::string("a\x01") + '\0' + "b"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A facet follows each header because a file with no facet fails to load. This one stops
        // after its third vertex, without "endloop" or "endfacet", and is still expected to give
        // status 0.
        const json j =
            Json_De({Fixture("nom.stl", c.entete + "facet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3\r\n"
                                                   "vertex 1 2 3\r\nvertex 1 2 3\r\n")},
                    0);
        EXPECT_EQ(j["name"], c.nom);
    }
    // A path in Windows-1252 bytes: the file key and the first panel line.
    const std::string f = Fixture("pi\xe8"
                                  "ce.stl",
                                  Deux_Facettes);
    const json j = Json_De({f}, 0);
    // The path on disk holds the single byte 0xE8, but the report must give it as UTF-8, both in
    // "file" and in the panel line.
    const std::string attendu = (dossier.Chemin() / "pi\u00e8ce.stl").string();
    EXPECT_EQ(j["file"], attendu);
    EXPECT_EQ(j["messages"][0], "CHARGEMENT DE " + attendu);
}

} // namespace

// Stands after the end of the unnamed namespace; the fixture and Deux_Facettes can still be used
// since they are in the same source file.
TEST_F(Info, UnixReadsLfLineEndsAsCrLfOnes) {
    std::string lf = Deux_Facettes;
    // Erasing one character at i removes the CR and leaves the LF in its place, so the search can
    // go on from the same i.
    for (std::size_t i = lf.find("\r\n"); i != std::string::npos; i = lf.find("\r\n", i)) {
        lf.erase(i, 1);
    }
    struct Cas {
        const char* quoi;
        std::string crlf;
        int statut;
    };
    // The second case ends right after the line "vertex 1 -1 5", which checks that a load that
    // fails midway also leaves the same arrays, message and panel lines in both spellings.
    const Cas cas[] = {
        {"two facets", Deux_Facettes, 0},
        {"cut after the first vertex of the second facet",
         Deux_Facettes.substr(0, Deux_Facettes.find("vertex 2 2 2")), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::string en_lf = c.crlf;
        for (std::size_t i = en_lf.find("\r\n"); i != std::string::npos; i = en_lf.find("\r\n", i)) {
            en_lf.erase(i, 1);
        }
        // The same path for both spellings, so that the progress lines are the same.
        json crlf = Json_De({"--dump", Fixture("piece.stl", c.crlf)}, c.statut);
        // This call writes over piece.stl, so the CR LF run above must be finished by now.
        // Swapping the file contents under one path is what allows the whole reports to be
        // compared.
        json unix = Json_De({"--unix", "--dump", Fixture("piece.stl", en_lf)}, c.statut);
        crlf.erase("seconds");
        unix.erase("seconds");
        EXPECT_EQ(unix, crlf);
        // Two reports that had both read nothing would also be equal; asking for at least one
        // facet rules that out, even for the cut file.
        EXPECT_GE(unix["facets"], 1);
    }
    // Without it the LF file is refused.
    const json refus = Json_De({Fixture("piece.stl", lf)}, 1);
    EXPECT_EQ(refus["failure"]["text"], "Attention Fichier Ascii UNIX");
    // The help names it.
    EXPECT_NE(Info_Lance({"--help"}).Sortie.find("  --unix "), std::string::npos);
}
