// Saving to a pipe (FIFO), which is written in place: with no reader, with one that reads all, and
// with one that goes away early. The process lives on and the box tells which.

#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Some 400 KB of text: more than a pipe holds.
void Pose_Piece() {
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    constexpr int n = 2000;
    G.Nb_Facettes = n;
    G.Normales.Redimensionne(n);
    G.Centres.Redimensionne(n);
    G.Sommets.Redimensionne(3 * n);
    for (int i = 0; i < 3 * n; ++i) {
        G.Sommets[i] = {i / 7.0, i / 11.0, i / 13.0};
    }
}

// Reads the pipe from a thread of its own, opened before the save so that the writer finds a
// reader, up to `limite` bytes (then closes it) or to its end.
class Lecteur_Tube {
  public:
    Lecteur_Tube(const std::string& tube, std::size_t limite)
        : fd_(::open(tube.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        fil_ = std::thread([this, limite] {
            char tampon[4096];
            while (lu_.size() < limite) {
                pollfd attente{fd_, POLLIN, 0};
                if (::poll(&attente, 1, 10'000) != 1) {
                    break;
                }
                const ssize_t n = ::read(fd_, tampon, sizeof tampon);
                if (n == 0) {
                    break; // the writer closed the pipe
                }
                if (n > 0) {
                    lu_.append(tampon, static_cast<std::size_t>(n));
                }
            }
            ::close(fd_);
        });
    }
    ~Lecteur_Tube() {
        if (fil_.joinable()) {
            fil_.join();
        }
    }
    Lecteur_Tube(const Lecteur_Tube&) = delete;
    Lecteur_Tube& operator=(const Lecteur_Tube&) = delete;

    const std::string& Lu() {
        fil_.join();
        return lu_;
    }

  private:
    int fd_;
    std::thread fil_;
    std::string lu_;
};

bool Sigpipe_En_Attente() {
    sigset_t en_attente;
    ::sigpending(&en_attente);
    return ::sigismember(&en_attente, SIGPIPE) == 1;
}

TEST(Sauver_STL_Tube, SansLecteurAvecUnLecteurEtUnLecteurQuiPartTot) {
    Dossier_Temporaire dossier;
    const std::string tube = dossier.Chemin("tube");
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    Pose_Piece();
    const std::string fichier = dossier.Chemin("fichier.stl");
    Fenetre_Sans_Ecran temoin;
    ASSERT_TRUE(Sauver_STL(fichier, temoin));
    const std::string texte = Lit_Fichier(fichier); // what the pipe receives, but for the path
    const std::string attendu =
        "solid " + tube + texte.substr(texte.find("\r\n"), texte.rfind("endsolid ") - texte.find("\r\n")) +
        "endsolid " + tube + "\r\n";

    {
        SCOPED_TRACE("sans lecteur: the save does not wait for one");
        Fenetre_Sans_Ecran fenetre;
        EXPECT_FALSE(Sauver_STL(tube, fenetre));
        ASSERT_EQ(fenetre.Boites().size(), 1U);
        EXPECT_EQ(fenetre.Boites()[0].Texte,
                  "Aucun programme ne lit ce tube, ou le périphérique est absent : " + tube);
    }
    {
        SCOPED_TRACE("un lecteur qui lit tout");
        Lecteur_Tube lecteur(tube, std::string::npos);
        Fenetre_Sans_Ecran fenetre;
        EXPECT_TRUE(Sauver_STL(tube, fenetre));
        EXPECT_TRUE(fenetre.Boites().empty());
        EXPECT_EQ(lecteur.Lu(), attendu);
    }
    {
        SCOPED_TRACE("un lecteur qui part tôt: no SIGPIPE ends the process");
        Lecteur_Tube lecteur(tube, 100);
        Fenetre_Sans_Ecran fenetre;
        EXPECT_FALSE(Sauver_STL(tube, fenetre));
        ASSERT_EQ(fenetre.Boites().size(), 1U);
        EXPECT_EQ(fenetre.Boites()[0].Texte, "Le programme qui lisait ce tube l'a fermé : " + tube);
        EXPECT_GE(lecteur.Lu().size(), 100U);
        EXPECT_FALSE(Sigpipe_En_Attente());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(tube));
}

} // namespace
