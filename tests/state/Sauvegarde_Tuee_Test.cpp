// Saves of a large mesh killed (SIGKILL) at random moments, in a child process: the target is
// always the old file or the whole new one. An unnamed new file leaves nothing else (at most, for
// the instant between its link and its rename, a complete hidden copy); a named one may leave its
// hidden file, which the next save of the target removes.

#include "model/Temporaires_Caches.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr const char* Facettes = "60000";
constexpr int Morts = 12; // kills per way of making the new file

class Enfant {
  public:
    Enfant(const std::string& cible, const char* mode) {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
        std::vector<std::string> arguments{ENFANT_SAUVEGARDE, cible, Facettes, mode};
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int erreur = posix_spawn(&pid_, ENFANT_SAUVEGARDE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(tube[1]);
        tube_ = tube[0];
        if (erreur != 0) {
            ::close(tube_);
            throw std::runtime_error("posix_spawn");
        }
    }
    ~Enfant() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Attend();
        }
        ::close(tube_);
    }
    Enfant(const Enfant&) = delete;
    Enfant& operator=(const Enfant&) = delete;

    // Waits for the byte that says the save begins; false when the child ended before.
    bool Pret() {
        char c = 0;
        ssize_t n;
        while ((n = ::read(tube_, &c, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }
    void Tue() { ::kill(pid_, SIGKILL); }
    // The child's wait status.
    int Attend() {
        int statut = 0;
        while (::waitpid(pid_, &statut, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return statut;
    }

  private:
    pid_t pid_ = -1;
    int tube_ = -1;
};

// Whether the filesystem of the folder makes unnamed files.
bool Sans_Nom_Possible(const fs::path& dossier) {
    const int fd = ::open(dossier.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

TEST(Sauvegarde_Tuee, LaCibleResteAncienneOuEntiereEtRienNeTraine) {
    std::random_device source;
    const unsigned graine = source();
    SCOPED_TRACE("graine " + std::to_string(graine));
    std::mt19937 hasard(graine);
    for (const char* mode : {"sans-nom", "nomme"}) {
        SCOPED_TRACE(mode);
        Dossier_Temporaire dossier;
        const fs::path& d = dossier.Chemin();
        const bool strict = std::string(mode) == "sans-nom" && Sans_Nom_Possible(d);
        const std::string cible = dossier.Chemin("piece.stl");
        const std::string marque = Marque_Cible("piece.stl");
        const std::string ancien = "solid ancien\r\nendsolid ancien\r\n";

        // One whole save gives the new file and the time a save takes.
        std::chrono::steady_clock::duration duree{};
        {
            Enfant enfant(cible, mode);
            ASSERT_TRUE(enfant.Pret());
            const auto debut = std::chrono::steady_clock::now();
            const int statut = enfant.Attend();
            duree = std::chrono::steady_clock::now() - debut;
            ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        }
        const std::string nouveau = Lit_Fichier(cible);
        ASSERT_GT(nouveau.size(), 10'000'000U);

        int tuees = 0, anciennes = 0, restes = 0;
        std::uniform_int_distribution<long long> moment(0, std::chrono::nanoseconds(duree).count());
        for (int i = 0; i < Morts; ++i) {
            SCOPED_TRACE("mort " + std::to_string(i));
            Ecrit_Fichier(cible, ancien);
            Enfant enfant(cible, mode);
            ASSERT_TRUE(enfant.Pret());
            std::this_thread::sleep_for(std::chrono::nanoseconds(moment(hasard)));
            enfant.Tue();
            tuees += WIFSIGNALED(enfant.Attend()) ? 1 : 0;

            const std::string contenu = Lit_Fichier(cible);
            ASSERT_TRUE(contenu == ancien || contenu == nouveau) << contenu.size() << " bytes";
            anciennes += contenu == ancien ? 1 : 0;
            for (const auto& e : fs::directory_iterator(d)) {
                const std::string nom = e.path().filename().string();
                if (nom == "piece.stl") {
                    continue;
                }
                ++restes;
                EXPECT_EQ(nom.rfind(marque, 0), 0U) << nom;
                EXPECT_EQ(nom.size(), marque.size() + 16) << nom;
                if (strict) {
                    EXPECT_EQ(Lit_Fichier(e.path()), nouveau) << nom << ": a partial file was left";
                }
            }
        }
        // Kills landed during the saves, some before the new file took the target's place (a loaded
        // machine may make the saves faster or slower than the first).
        EXPECT_GT(tuees, 0);
        EXPECT_GT(anciennes, 0);
        if (std::string(mode) == "nomme") {
            EXPECT_GT(restes, 0); // the named files were there, for the next save to remove
        }

        // The next whole save removes what the killed ones left.
        {
            Enfant enfant(cible, mode);
            ASSERT_TRUE(enfant.Pret());
            const int statut = enfant.Attend();
            ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        }
        EXPECT_EQ(dossier.Nombre_Fichiers(), 1U);
        EXPECT_EQ(Lit_Fichier(cible), nouveau);
    }
}

} // namespace
