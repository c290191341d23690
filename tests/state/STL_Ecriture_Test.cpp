/*
 * Checks the text that Sauver_STL writes and the state of the disk after a save succeeds or fails.
 * The mesh does not go through the call: the tests fill the global Piece, then pass a path and a
 * window that records message boxes. Successful saves are compared with the full expected text,
 * where the path as given stands on the first and last lines around the facets. The other checks
 * cover what surrounds the text: permissions, links, devices, the number of files left in the
 * folder, and the box shown on failure.
 */
#include "model/Fenetre_Sans_Ecran.h"
#include "model/STL_Ascii.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <vector>

namespace {

// Fills Piece as the reader leaves it: each array ends one element past the last facet.
void Pose_Piece(const std::vector<Point3D>& normales, const std::vector<Point3D>& sommets) {
    // Emptied first because Piece is global and still holds the mesh of the previous test.
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    const auto n = static_cast<std::int64_t>(normales.size());
    G.Nb_Facettes = static_cast<double>(n);
    G.Normales.Redimensionne(n);
    G.Centres.Redimensionne(n);
    G.Sommets.Redimensionne(static_cast<std::int64_t>(sommets.size()));
    for (std::int64_t i = 0; i < n; ++i) {
        G.Normales[i] = normales[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < sommets.size(); ++i) {
        G.Sommets[static_cast<std::int64_t>(i)] = sommets[i];
    }
}

// The facet of the example: normal (0, 0, -1), vertices (1, -1, 5), (2, 2, 2), (0, 0, 0).
void Pose_Facette_Exemple() {
    Pose_Piece({{0, 0, -1}}, {{1, -1, 5}, {2, 2, 2}, {0, 0, 0}});
}

// A number takes a blank or a minus, its digits, then a blank, which is why 0 followed by 0 shows
// two blanks between them and 0 followed by -1 shows one. Lines end in CR LF.
const std::string Facette_Exemple = " facet normal   0  0 -1 \r\n"
                                    "    outer loop\r\n"
                                    "        vertex  1 -1  5 \r\n"
                                    "        vertex  2  2  2 \r\n"
                                    "        vertex  0  0  0 \r\n"
                                    "    endloop\r\n"
                                    "  endfacet\r\n";

// GoogleTest builds a new fixture for each test, so the folder starts empty and the file counts
// below are exact.
class Sauver_STL_Test : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier_;
};

TEST_F(Sauver_STL_Test, FacetteExempleOctetPourOctet) {
    Pose_Facette_Exemple();
    const std::string chemin = dossier_.Chemin("exemple.stl");
    Fenetre_Sans_Ecran fenetre;
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin),
              "solid " + chemin + "\r\n" + Facette_Exemple + "endsolid " + chemin + "\r\n");
    EXPECT_TRUE(fenetre.Boites().empty());
    EXPECT_EQ(dossier_.Nombre_Fichiers(), 1U);
}

TEST_F(Sauver_STL_Test, MaillageVideDeuxLignes) {
    Fenetre_Sans_Ecran fenetre;
    const std::string chemin = dossier_.Chemin("vide.stl");
    // As at process start: no element at all; then as Init_Piece leaves it.
    Piece.Geometrie = Geometrie{};
    // With no element in the arrays, the writer must go by the facet count and touch none of them.
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin), "solid " + chemin + "\r\nendsolid " + chemin + "\r\n");
    Init_Piece(Piece);
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin), "solid " + chemin + "\r\nendsolid " + chemin + "\r\n");
}

TEST_F(Sauver_STL_Test, CheminAvecBlancsEcritEnEntier) {
    // The path has a blank in the folder name, one inside the file name and one before the
    // extension; none of them may cut the name short on the solid lines.
    std::filesystem::create_directory(dossier_.Chemin("mes pieces"));
    const std::string chemin = dossier_.Chemin("mes pieces/ma piece .stl");
    Pose_Facette_Exemple();
    Fenetre_Sans_Ecran fenetre;
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin),
              "solid " + chemin + "\r\n" + Facette_Exemple + "endsolid " + chemin + "\r\n");
}

TEST_F(Sauver_STL_Test, FormeDesNombres) {
    const struct {
        double x;
        std::string texte;
    } cas[] = {
        {0.0, " 0 "},
        {-0.0, " 0 "}, // a blank, not a minus
        {4, " 4 "},
        {25, " 25 "},
        {-1, "-1 "},
        {0.1, " 0.1 "},
        {-1.5, "-1.5 "},
        {0.1 + 0.2, " 0.30000000000000004 "}, // every digit that makes the double
        {1.0 / 3, " 0.3333333333333333 "},
        {-12345.678901234567, "-12345.678901234567 "},
        {1e20, " 1e+20 "},
        {-2.5e-300, "-2.5e-300 "},
        {std::numeric_limits<double>::max(), " 1.7976931348623157e+308 "},
        {std::numeric_limits<double>::denorm_min(), " 5e-324 "},
    };
    const std::string chemin = dossier_.Chemin("nombres.stl");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // The value goes through both the normal and the vertex lines. The normal is not of unit
        // length in most cases, which shows that the writer puts it down as it is. The fixed 1 in
        // the middle gives the search below a known neighbour.
        Pose_Piece({{c.x, 1, c.x}}, {{c.x, c.x, c.x}, {}, {}});
        Fenetre_Sans_Ecran fenetre;
        ASSERT_TRUE(Sauver_STL(chemin, fenetre));
        const std::string contenu = Lit_Fichier(chemin);
        EXPECT_NE(contenu.find(" facet normal  " + c.texte + " 1 " + c.texte + "\r\n"), std::string::npos);
        EXPECT_NE(contenu.find("        vertex " + c.texte + c.texte + c.texte + "\r\n"), std::string::npos);
    }
}

TEST_F(Sauver_STL_Test, RemplaceToutLeContenuExistant) {
    const std::string chemin = dossier_.Chemin("piece.stl");
    // Much longer than the new text, so any old bytes left after it would break the comparison.
    Ecrit_Fichier(chemin, std::string(100000, 'x'));
    // Group read without access for others, so that a file created with the usual permissions
    // would be noticed.
    ASSERT_EQ(::chmod(chemin.c_str(), 0640), 0);
    Pose_Facette_Exemple();
    Fenetre_Sans_Ecran fenetre;
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin),
              "solid " + chemin + "\r\n" + Facette_Exemple + "endsolid " + chemin + "\r\n");
    struct stat etat {};
    ASSERT_EQ(::stat(chemin.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640U); // the replaced file's permissions
    EXPECT_EQ(dossier_.Nombre_Fichiers(), 1U);
}

TEST_F(Sauver_STL_Test, CheminRelatifDansLeDossierCourant) {
    const std::filesystem::path avant = std::filesystem::current_path();
    std::filesystem::current_path(dossier_.Chemin());
    Ecrit_Fichier("temoin.txt", ""); // created as any program creates a file: the umask applies
    Pose_Facette_Exemple();
    Fenetre_Sans_Ecran fenetre;
    const bool ecrit = Sauver_STL("relatif.stl", fenetre);
    // Restored before the first ASSERT, since a failure there would return and leave the process
    // in a folder that is about to be removed.
    std::filesystem::current_path(avant);
    ASSERT_TRUE(ecrit);
    EXPECT_EQ(Lit_Fichier(dossier_.Chemin("relatif.stl")),
              "solid relatif.stl\r\n" + Facette_Exemple + "endsolid relatif.stl\r\n");
    struct stat etat {
    }, temoin{};
    ASSERT_EQ(::stat(dossier_.Chemin("relatif.stl").c_str(), &etat), 0);
    ASSERT_EQ(::stat(dossier_.Chemin("temoin.txt").c_str(), &temoin), 0);
    // There was no earlier file to take permissions from, so the new one must match what the umask
    // gave the witness file.
    EXPECT_EQ(etat.st_mode & 07777, temoin.st_mode & 07777);
    // The witness file and the saved one, with nothing else beside them.
    EXPECT_EQ(dossier_.Nombre_Fichiers(), 2U);
}

TEST_F(Sauver_STL_Test, LienSymboliqueResteUnLien) {
    const std::string cible = dossier_.Chemin("cible.stl");
    const std::string lien = dossier_.Chemin("lien.stl");
    Ecrit_Fichier(cible, "ancien");
    std::filesystem::create_symlink(cible, lien);
    Pose_Facette_Exemple();
    Fenetre_Sans_Ecran fenetre;
    ASSERT_TRUE(Sauver_STL(lien, fenetre));
    EXPECT_TRUE(std::filesystem::is_symlink(lien));
    // The text lands in the target, but its solid lines name the link, which is the path that was
    // asked for.
    EXPECT_EQ(Lit_Fichier(cible), "solid " + lien + "\r\n" + Facette_Exemple + "endsolid " + lien + "\r\n");
}

TEST_F(Sauver_STL_Test, EchecLaisseLeFichierExistantIntactEtMontreLaBoite) {
    const std::string existant = dossier_.Chemin("existant.stl");
    const std::string ancien = "solid ancien\r\nendsolid ancien\r\n";
    // Each case gives the path to save to, the function that fills Piece and the exact text of the
    // box. Failures tied to a path end with that path; the empty path and the two bad meshes have
    // the message alone.
    const struct {
        const char* nom;
        std::string chemin;
        void (*piece)();
        std::string texte;
    } cas[] = {
        {"dossier absent", dossier_.Chemin("absent/x.stl"), &Pose_Facette_Exemple,
         "Fichier introuvable : " + dossier_.Chemin("absent/x.stl")},
        // A folder that is a file is a missing folder, as for the reader.
        {"chemin sous un fichier", existant + "/x.stl", &Pose_Facette_Exemple,
         "Fichier introuvable : " + existant + "/x.stl"},
        {"nom trop long", dossier_.Chemin(std::string(300, 'n') + ".stl"), &Pose_Facette_Exemple,
         "Fichier introuvable : " + dossier_.Chemin(std::string(300, 'n') + ".stl")},
        {"cible qui est un dossier", dossier_.Chemin().string(), &Pose_Facette_Exemple,
         "Erreur d'accès au chemin ou au fichier : " + dossier_.Chemin().string()},
        {"chemin vide", "", &Pose_Facette_Exemple, "Fichier introuvable"},
        // The last facet's vertex block was never read: its second vertex is outside Sommets.
        {"derniere facette sans sommets", existant,
         [] {
             // Two facets need six vertices, indices 0 to 5, and four are given. The first facet
             // is complete, so the failure comes after some text has been produced.
             Pose_Piece({{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {}});
         },
         "L'indice n'appartient pas à la sélection"},
        {"valeur infinie", existant,
         [] {
             // Infinity has no form in the file, so it is reported as an overflow and not written.
             Pose_Piece({{0, 0, 1}}, {{std::numeric_limits<double>::infinity(), 0, 0}, {}, {}});
         },
         "Dépassement de capacité"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Written afresh for each case, so damage done by one case cannot carry over to the next.
        Ecrit_Fichier(existant, ancien);
        c.piece();
        Fenetre_Sans_Ecran fenetre;
        EXPECT_FALSE(Sauver_STL(c.chemin, fenetre));
        ASSERT_EQ(fenetre.Boites().size(), 1U);
        EXPECT_EQ(fenetre.Boites()[0].Titre, " Sauver STL");
        EXPECT_EQ(fenetre.Boites()[0].Texte, c.texte);
        // In the two bad mesh cases this is the very file being saved to: a save that fails part
        // of the way must not have touched it.
        EXPECT_EQ(Lit_Fichier(existant), ancien);
        EXPECT_EQ(dossier_.Nombre_Fichiers(), 1U); // no temporary file left behind
    }
}

TEST_F(Sauver_STL_Test, PeripheriqueEcritSurPlace) {
    Pose_Facette_Exemple();
    Fenetre_Sans_Ecran fenetre;
    // A device cannot be replaced by a file: it is written in place.
    EXPECT_TRUE(Sauver_STL("/dev/null", fenetre));
    // Still a device afterwards, which a save that renamed a temporary file over it would have
    // broken.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(fenetre.Boites().empty());
    // A full disk is reported, not taken for success.
    if (!std::filesystem::is_character_file("/dev/full")) {
        // Skipping returns from the test here, after the /dev/null checks have already run.
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    // Writes to /dev/full fail as on a full disk. The window is the one used above and was just
    // found empty, so the single box belongs to this save.
    EXPECT_FALSE(Sauver_STL("/dev/full", fenetre));
    ASSERT_EQ(fenetre.Boites().size(), 1U);
    EXPECT_EQ(fenetre.Boites()[0].Texte, "Disque plein : /dev/full");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
