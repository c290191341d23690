// nubrik-info --save onto filesystems that refuse it: read-only (directly or through a link) and
// full. The failure box says why, the file there stays as it was and nothing else is left.

#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Espace_Montage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

using nlohmann::json;

namespace {

// A one-facet part with CR LF line ends, which the loader asks for unless --unix is given. It has
// to load without error, so that the status 1 checked below can come from the save alone.
const std::string Une_Facette = "solid un\r\n"
                                "facet normal 0 0 1\r\n"
                                "outer loop\r\n"
                                "vertex 0 0 0\r\n"
                                "vertex 1 0 0\r\n"
                                "vertex 0 1 0\r\n"
                                "endloop\r\n"
                                "endfacet\r\n"
                                "endsolid\r\n";

TEST(Info_Lecture_Seule, SauverSurUnSystemeEnLectureSeuleLeDitEtNeChangeRien) {
    Dossier_Temporaire dossier;
    const std::filesystem::path seul = dossier.Chemin() / "seul";
    std::filesystem::create_directory(seul);
    const std::string existant = (seul / "existant.stl").string();
    // Known content, so that a save which truncated or replaced the file before failing would show
    // up in the comparison below.
    Ecrit_Fichier(existant, "ancien");
    const std::string entree = dossier.Ecrit("entree.stl", Une_Facette);
    // A link in a folder that can be written, to a missing file in the read-only one.
    const std::string lien = dossier.Chemin("lien.stl");
    // The target is relative, so it resolves from the folder that holds the link, giving
    // seul/absent.stl. That file is not there: the save has to follow the link to meet the
    // read-only filesystem.
    std::filesystem::create_symlink("seul/absent.stl", lien);
    const struct {
        const char* nom;
        std::string sortie;
    } cas[] = {
        {"fichier existant", existant},
        {"fichier nouveau", (seul / "nouveau.stl").string()},
        {"lien vers un fichier absent", lien},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = Lance_En_Lecture_Seule(seul, NUBRIK_INFO, {"--json", "--save", c.sortie, entree},
                                              dossier.Chemin());
        // No result means the namespace could not be set up, so the test is skipped before r is
        // dereferenced.
        if (!r) {
            GTEST_SKIP() << "this system allows no user and mount namespace (unshare -rm)";
        }
        EXPECT_EQ(r->Statut, 1) << r->Erreurs;
        const json j = json::parse(r->Sortie);
        EXPECT_EQ(j["facets"], 1);
        EXPECT_EQ(j["saved"], false);
        EXPECT_EQ(j["save_failure"]["title"], " Sauver STL");
        // The message names the path as it was given, so in the link case it shows lien.stl and
        // not the link's target.
        EXPECT_EQ(j["save_failure"]["text"], "Système de fichiers en lecture seule : " + c.sortie);
        EXPECT_EQ(Lit_Fichier(existant), "ancien");
        // The one entry is existant.stl. A new file, a file made through the link or a leftover
        // temporary one would raise the count to 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(seul), {}), 1);
        // The link stands in a writable folder, so a save that replaced it with a regular file
        // there would go unnoticed without this check.
        EXPECT_TRUE(std::filesystem::is_symlink(lien));
    }
}

// A filesystem of 64 KiB holding a small file, and a mesh whose text is several times that.
TEST(Info_Disque_Plein, SauverSurUnSystemePleinLeDitEtNeLaisseQueLAncienFichier) {
    Dossier_Temporaire dossier;
    const std::filesystem::path plein = dossier.Chemin() / "plein";
    std::filesystem::create_directory(plein);
    std::string texte = "solid grand\r\n";
    // With a four-digit i a facet takes 114 bytes, so 2000 of them come to over 200 kB against the
    // 64 kB mount.
    for (int i = 0; i < 2000; ++i) {
        const std::string x = std::to_string(i) + ".125";
        texte += "facet normal 0 0 1\r\nouter loop\r\nvertex " + x + " 0 0\r\nvertex 0 " + x +
                 " 0\r\nvertex 0 0 " + x + "\r\nendloop\r\nendfacet\r\n";
    }
    const std::string entree = dossier.Ecrit("entree.stl", texte + "endsolid\r\n");
    // The first argument is the mount point; after the shift, "$@" is the command to run. The
    // tmpfs exists only inside the namespace, so its listing and the old file's content are copied
    // to the working folder before the shell ends. The program's status is kept in s because ls
    // and cat would overwrite $?.
    const std::string script =
        "d=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$d\" && "
        "printf ancien > \"$d/existant.stl\" && "
        "{ \"$@\"; s=$?; ls -A \"$d\" > liste.txt; cat \"$d/existant.stl\" > contenu.txt; "
        "exit $s; }";
    // Each run mounts a fresh tmpfs with its own existant.stl, so the second case does not depend
    // on the first.
    for (const char* nom : {"existant.stl", "nouveau.stl"}) {
        SCOPED_TRACE(nom);
        const std::string sortie = (plein / nom).string();
        const auto r = Lance_Dans_Un_Espace(
            script, {plein.string(), NUBRIK_INFO, "--json", "--save", sortie, entree}, dossier.Chemin());
        if (!r) {
            GTEST_SKIP() << "this system allows no user and mount namespace (unshare -rm)";
        }
        EXPECT_EQ(r->Statut, 1) << r->Erreurs;
        const json j = json::parse(r->Sortie);
        EXPECT_EQ(j["facets"], 2000);
        EXPECT_EQ(j["saved"], false);
        EXPECT_EQ(j["save_failure"]["text"], "Disque plein : " + sortie);
        // The same listing is expected for both names: a partly written nouveau.stl or a temporary
        // file would add a line.
        EXPECT_EQ(Lit_Fichier(dossier.Chemin("liste.txt")), "existant.stl\n");
        EXPECT_EQ(Lit_Fichier(dossier.Chemin("contenu.txt")), "ancien");
    }
}

} // namespace
