// What killed saves leave beside their target (hidden files ".nubrik-<M>-<R>", M marking the
// target's name): the next save of that target removes those no live save holds, and nothing else.

#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ecriture_Temporaire.h"
#include "model/Temporaires_Caches.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Pose_Piece(int facettes_avec_sommets, int facettes) {
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    G.Nb_Facettes = facettes;
    G.Normales.Redimensionne(facettes);
    G.Centres.Redimensionne(facettes);
    G.Sommets.Redimensionne(3 * facettes_avec_sommets);
}

std::set<std::string> Noms(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) {
        noms.insert(e.path().filename().string());
    }
    return noms;
}

TEST(Sauver_STL_Restes, LaSauvegardeRetireLesRestesDeSaCibleQueNulNeTient) {
    const std::string M = Marque_Cible("piece.stl");
    const std::string R = "0123456789abcdef";
    for (const Temporaire mode : {Temporaire::Sans_Nom, Temporaire::Nomme}) {
        SCOPED_TRACE(mode == Temporaire::Nomme ? "fichier nommé" : "fichier sans nom");
        Dossier_Temporaire dossier;
        const fs::path& d = dossier.Chemin();
        const std::string cible = dossier.Ecrit("piece.stl", "ancien");
        ASSERT_EQ(::chmod(cible.c_str(), 0640), 0);
        dossier.Ecrit(M + R, "partiel");
        dossier.Ecrit(M + "fedcba9876543210", std::string(100000, 'x'));
        // Held by a live save: a lock on a descriptor of its own.
        const std::string vivant = dossier.Ecrit(M + "00000000000000aa", "en cours");
        const int tenu = ::open(vivant.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(tenu, 0);
        ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
        const std::set<std::string> restent = {
            "piece.stl",
            M + "00000000000000aa",
            Marque_Cible("autre.stl") + R, // another target's
            M + "0123456789ABCDEF",        // not the pattern: capitals
            M + "0123456789abcde",         // not the pattern: one digit short
            M + R + "0",                   // not the pattern: one digit more
            ".nubrik-1234567",             // not the pattern: no mark
            M + "1111111111111111",        // a link, not a file
            M + "2222222222222222",        // a folder
        };
        for (const std::string& n : restent) {
            if (!fs::exists(d / n)) {
                dossier.Ecrit(n, "autre");
            }
        }
        fs::remove(d / (M + "1111111111111111"));
        fs::create_symlink("piece.stl", d / (M + "1111111111111111"));
        fs::remove(d / (M + "2222222222222222"));
        fs::create_directory(d / (M + "2222222222222222"));

        Pose_Piece(1, 1);
        Fenetre_Sans_Ecran fenetre;
        EXPECT_TRUE(Sauver_STL_Avec(cible, fenetre, mode));
        EXPECT_EQ(Noms(d), restent);
        struct stat etat {};
        ASSERT_EQ(::stat(cible.c_str(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, 0640U); // the replaced file's permissions
        EXPECT_EQ(Lit_Fichier(cible).rfind("solid " + cible + "\r\n", 0), 0U);

        // A save that fails half-way leaves no file of its own, and the target as it was.
        const std::string ecrit = Lit_Fichier(cible);
        Pose_Piece(2000, 2001); // the last facet has no vertices: the writer fails there
        EXPECT_FALSE(Sauver_STL_Avec(cible, fenetre, mode));
        EXPECT_EQ(fenetre.Boites().size(), 1U);
        EXPECT_EQ(Noms(d), restent);
        EXPECT_EQ(Lit_Fichier(cible), ecrit);

        // Once its save is gone, the next save removes it too.
        ::close(tenu);
        Pose_Piece(1, 1);
        EXPECT_TRUE(Sauver_STL_Avec(cible, fenetre, mode));
        EXPECT_FALSE(fs::exists(vivant));
        EXPECT_EQ(Noms(d).size(), restent.size() - 1);
    }
}

} // namespace
