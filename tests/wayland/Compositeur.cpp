/*
 * Runs a weston compositor of the test's own as a child process, with its socket and logs in a
 * directory of its own. Starting it spawns weston, then tries the socket until a connection is
 * accepted; an empty string means success, otherwise the text gives the reason, with weston's logs
 * if it had been spawned. The environment of the calling process changes only in Designe, which
 * has to come before a Wayland client there connects. The child's pid is the shared state: it goes
 * back to -1 once the child is reaped or could not be spawned, and stopping then does nothing.
 */
#include "tests/wayland/Compositeur.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A loaded machine may take long to start a compositor; the test waits, it does not time it.
constexpr int Attente_Demarrage_Ms = 60'000;
constexpr int Attente_Arret_Ms = 10'000;

} // namespace

Compositeur::~Compositeur() {
    Arrete();
}

std::string Compositeur::Demarre(Genre genre) {
    ::chmod(dossier_.Chemin().c_str(), 0700);
    // The pid in the name keeps test processes running at the same time apart.
    socket_ = "nubrik-essai-" + std::to_string(::getpid());
    const std::string journal = dossier_.Chemin("weston.log");
    std::vector<std::string> arguments = {"weston",        "--no-config",         "--use-pixman",
                                          "--idle-time=0", "--socket=" + socket_, "--log=" + journal};
    if (genre == Genre::Sans_Ecran) {
        arguments.insert(arguments.end(), {"--backend=headless-backend.so", "--width=1280", "--height=1024"});
    } else {
        if (std::getenv("DISPLAY") == nullptr) {
            return "no X server for the nested weston (DISPLAY is not set)";
        }
        arguments.insert(arguments.end(), {"--backend=x11-backend.so", "--width=1024", "--height=768",
                                           "--shell=kiosk-shell.so"});
    }

    // The inherited values of both variables are dropped: the first would duplicate the one set
    // here, the second would name another compositor. Each prefix is 16 characters long, "="
    // included.
    std::vector<std::string> environnement = {"XDG_RUNTIME_DIR=" + dossier_.Chemin().string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0) {
            environnement.emplace_back(*e);
        }
    }
    // The pointers lead into the strings above, which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (auto& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environnement) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string sortie = dossier_.Chemin("weston.out");
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after descriptor 1 is opened, so that stderr goes to the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int erreur = posix_spawnp(&pid_, "weston", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) {
        pid_ = -1;
        return std::string("weston cannot be started: ") + std::strerror(erreur);
    }

    const QDeadlineTimer limite(Attente_Demarrage_Ms);
    while (!Repond()) {
        int statut = 0;
        // This call reaps the child, so its pid must be forgotten: the system may give the number
        // to another process.
        if (::waitpid(pid_, &statut, WNOHANG) == pid_) {
            pid_ = -1;
            return "weston stopped at its start:\n" + Journal();
        }
        if (limite.hasExpired()) {
            Arrete();
            return "weston took no connection within a minute:\n" + Journal();
        }
        QThread::msleep(50);
    }
    return {};
}

void Compositeur::Designe() const {
    ::setenv("XDG_RUNTIME_DIR", dossier_.Chemin().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
}

void Compositeur::Arrete() {
    // Besides skipping a second stop, this keeps kill from getting 0 or -1, which address whole
    // sets of processes.
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    const QDeadlineTimer limite(Attente_Arret_Ms);
    int statut = 0;
    while (::waitpid(pid_, &statut, WNOHANG) == 0) {
        if (limite.hasExpired()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &statut, 0);
            break;
        }
        QThread::msleep(20);
    }
    pid_ = -1;
}

bool Compositeur::Repond() const {
    const std::string chemin = dossier_.Chemin(socket_);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // The path must fit with its final zero: with the 108 bytes of Linux, 107 characters pass and
    // 108 do not.
    if (chemin.size() >= sizeof(adresse.sun_path)) {
        return false;
    }
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
    if (s >= 0) {
        ::close(s);
    }
    return ok;
}

std::string Compositeur::Journal() const {
    return Lit_Fichier(dossier_.Chemin("weston.log")) + Lit_Fichier(dossier_.Chemin("weston.out"));
}
