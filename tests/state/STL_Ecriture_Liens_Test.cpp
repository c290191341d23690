// Saving through symbolic links: the text goes where the links lead, created there when missing;
// a link is never replaced, and a save that cannot reach its file shows the box.

#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ecriture_Temporaire.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Vertex 0 is not assigned: it stays at the origin, and the expected text has it as 0 0 0.
void Pose_Une_Facette() {
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    G.Nb_Facettes = 1;
    G.Normales.Redimensionne(1);
    G.Centres.Redimensionne(1);
    G.Sommets.Redimensionne(3);
    G.Normales[0] = {0, 0, 1};
    G.Sommets[1] = {1, 0, 0};
    G.Sommets[2] = {0, 1, 0};
}

// The solid lines carry the path given to the save, so a save through a link names the link and
// not the file it leads to.
std::string Texte_Attendu(const std::string& chemin) {
    return "solid " + chemin + "\r\n facet normal   0  0  1 \r\n    outer loop\r\n" +
           "        vertex  0  0  0 \r\n        vertex  1  0  0 \r\n        vertex  0  1  0 \r\n" +
           "    endloop\r\n  endfacet\r\nendsolid " + chemin + "\r\n";
}

// The regular files under the folder, to see that nothing but the written file is left.
std::size_t Fichiers_Reguliers(const fs::path& dossier) {
    std::size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dossier)) {
        // symlink_status looks at the entry itself, so a link to a file is not counted as a second
        // file. The iterator does not enter linked folders by default, so files below them are
        // counted once.
        n += fs::is_regular_file(e.symlink_status()) ? 1 : 0;
    }
    return n;
}

// One layout of links and the result expected from it. The paths are relative to the test's
// folder, and an empty ecrit selects the failure checks, which are the ones that use boite.
struct Cas_Lien {
    const char* nom;
    std::function<void(const fs::path&)> pose; // makes the links (and files) in the folder
    std::string sauve;                         // the path saved to, in the folder
    std::string ecrit;                         // where the text must land; empty for a failure
    std::string boite;                         // the box's text before " : " and the path saved to
    std::vector<std::string> liens;            // what must still be links, with their texts
};

TEST(Sauver_STL_Liens, EcritOuMenentLesLiensSansJamaisRemplacerUnLien) {
    const std::vector<Cas_Lien> cas = {
        {"lien pendant absolu",
         [](const fs::path& d) { fs::create_symlink(d / "cible.stl", d / "lien.stl"); },
         "lien.stl",
         "cible.stl",
         "",
         {"lien.stl"}},
        {"lien pendant relatif",
         [](const fs::path& d) {
             fs::create_directory(d / "sous");
             // A relative link text is read from the folder that holds the link, so this leads to
             // sous/cible.stl in the test's folder, whatever the current directory is.
             fs::create_symlink("sous/cible.stl", d / "lien.stl");
         },
         "lien.stl",
         "sous/cible.stl",
         "",
         {"lien.stl"}},
        {"chaine de liens vers un fichier existant",
         [](const fs::path& d) {
             // The file exists beforehand, so the save must replace its text at the end of two
             // links, one relative and one absolute.
             Ecrit_Fichier(d / "cible.stl", "ancien");
             fs::create_symlink("l2.stl", d / "l1.stl");
             fs::create_symlink(d / "cible.stl", d / "l2.stl");
         },
         "l1.stl",
         "cible.stl",
         "",
         {"l1.stl", "l2.stl"}},
        {"chaine relative d'un dossier a l'autre",
         [](const fs::path& d) {
             fs::create_directory(d / "a");
             fs::create_directory(d / "b");
             // Two hops with two starting points: ../b/l2.stl from a leads to b/l2.stl, whose own
             // text is then read from b, giving b/cible.stl.
             fs::create_symlink("../b/l2.stl", d / "a/l1.stl");
             fs::create_symlink("cible.stl", d / "b/l2.stl"); // read from b, not from a
         },
         "a/l1.stl",
         "b/cible.stl",
         "",
         {"a/l1.stl", "b/l2.stl"}},
        {"lien relatif dans un dossier lie",
         [](const fs::path& d) {
             fs::create_directories(d / "reel/sous");
             fs::create_directory_symlink("reel/sous", d / "d");
             // d/l.stl is really reel/sous/l.stl, so ../x.stl means reel/x.stl. Cancelling "d/.."
             // as text would put the file at the top of the folder instead.
             fs::create_symlink("../x.stl", d / "reel/sous/l.stl"); // .. of reel/sous, not of d
         },
         "d/l.stl",
         "reel/x.stl",
         "",
         {"d", "reel/sous/l.stl"}},
        {"boucle de liens",
         [](const fs::path& d) {
             // Each link leads to the other, so following them never reaches a file and the save
             // has to give up with a box.
             fs::create_symlink("l2.stl", d / "l1.stl");
             fs::create_symlink("l1.stl", d / "l2.stl");
         },
         "l1.stl",
         "",
         "Trop de liens symboliques dans le chemin",
         {"l1.stl", "l2.stl"}},
        {"lien vers un dossier absent",
         [](const fs::path& d) { fs::create_symlink("absent/x.stl", d / "lien.stl"); },
         "lien.stl",
         "",
         "Fichier introuvable",
         {"lien.stl"}},
        {"lien vers un dossier",
         [](const fs::path& d) {
             // The link can be followed, but it ends at a folder, which cannot take the text of a
             // file.
             fs::create_directory(d / "dossier");
             fs::create_directory_symlink("dossier", d / "lien.stl");
         },
         "lien.stl",
         "",
         "Erreur d'accès au chemin ou au fichier",
         {"lien.stl"}},
    };
    // Both kinds of temporary file must give the same results. A new folder is made for each run
    // because create_symlink fails on a name that already exists.
    for (const Temporaire mode : {Temporaire::Sans_Nom, Temporaire::Nomme}) {
        for (const Cas_Lien& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (mode == Temporaire::Nomme ? ", fichier nommé" : ""));
            Dossier_Temporaire dossier;
            const fs::path& d = dossier.Chemin();
            c.pose(d);
            std::vector<fs::path> textes;
            for (const std::string& l : c.liens) {
                // The link texts are noted before the save, to be compared with what is there
                // afterwards.
                textes.push_back(fs::read_symlink(d / l));
            }
            // Counted after the case has placed its files and before the save, so a difference can
            // come only from the save.
            const std::size_t avant = Fichiers_Reguliers(d);
            Pose_Une_Facette();
            Fenetre_Sans_Ecran fenetre;
            const std::string chemin = (d / c.sauve).string();
            const bool ecrit = Sauver_STL_Avec(chemin, fenetre, mode);
            EXPECT_EQ(ecrit, !c.ecrit.empty());
            if (c.ecrit.empty()) {
                ASSERT_EQ(fenetre.Boites().size(), 1U);
                EXPECT_EQ(fenetre.Boites()[0].Texte, c.boite + " : " + chemin);
                EXPECT_EQ(Fichiers_Reguliers(d), avant);
            } else {
                EXPECT_TRUE(fenetre.Boites().empty());
                // Looks at the entry without following it: the text must have landed in a real
                // file, not in one more link.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / c.ecrit)));
                EXPECT_EQ(Lit_Fichier(d / c.ecrit), Texte_Attendu(chemin));
                // A save that creates its target adds one file (0 becomes 1); one that replaces an
                // existing target leaves the count as it was.
                EXPECT_EQ(Fichiers_Reguliers(d), avant == 0 ? 1U : avant);
            }
            for (std::size_t i = 0; i < c.liens.size(); ++i) {
                EXPECT_TRUE(fs::is_symlink(d / c.liens[i])) << c.liens[i];
                // Being a link is not enough: one removed and made again with another text would
                // pass the check above.
                EXPECT_EQ(fs::read_symlink(d / c.liens[i]), textes[i]) << c.liens[i];
            }
        }
    }
}

} // namespace
