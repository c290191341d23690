/*
 * Starts a child with posix_spawn, its input empty and its outputs sent to two files in the
 * working folder, waits for it, then reads the files back. With files instead of pipes, a child
 * that prints a lot cannot block on a full pipe. Each call truncates both files, so calls running
 * at the same time need different folders.
 */
#include "tests/support/Processus.h"

#include "tests/support/Dossier_Temporaire.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

Resultat_Processus Lance(const std::string& programme, const std::vector<std::string>& arguments,
                         const std::filesystem::path& dossier) {
    const std::string sortie = std::filesystem::absolute(dossier / "stdout.txt").string();
    const std::string erreurs = std::filesystem::absolute(dossier / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // From here on the child resolves relative paths, those in its arguments included, against
    // dossier.
    posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error code, so the message is built from erreur and not from errno.
    const int erreur = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) {
        throw std::runtime_error("cannot start " + programme + ": " + std::strerror(erreur));
    }
    int statut = 0;
    // A signal caught by the parent can interrupt the wait, which is then simply taken up again.
    while (waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed: " + std::string(std::strerror(errno)));
        }
    }
    Resultat_Processus r;
    r.Statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    r.Sortie = Lit_Fichier(sortie);
    r.Erreurs = Lit_Fichier(erreurs);
    return r;
}
