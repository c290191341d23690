#include "model/Remplacement_Fichier.h"

#include "geometry/Echec.h"
#include "model/Temporaires_Caches.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Hidden names tried before giving up: a clash among 2^64 names is already improbable.
constexpr int Essais_Noms = 100;

// The lock that tells a live save's file from a killed save's. Where the filesystem has no locks
// the file stays unlocked, and the next saves cannot tell it is abandoned: they leave it.
void Verrouille(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// Linking an unnamed file into a folder goes through its /proc/self/fd entry: without /proc
// (or in a process that may not see it) the file is made named instead.
bool Proc_Visible() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

// What O_TMPFILE gives on a filesystem, or under a kernel, that lacks it.
bool Sans_Tmpfile(int erreur) {
    return erreur == EOPNOTSUPP || erreur == EISDIR || erreur == EINVAL;
}

} // namespace

Remplacement_Fichier::Remplacement_Fichier(const std::string& cible, const struct stat* remplace,
                                           const std::string& chemin, Temporaire mode)
    : chemin_(chemin) {
    const std::size_t barre = cible.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string(".") : cible.substr(0, barre + 1);
    nom_cible_ = barre == std::string::npos ? cible : cible.substr(barre + 1);
    if (nom_cible_.empty()) {
        Echoue_Errno(EISDIR, chemin_);
    }
    dossier_ = ::open(dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dossier_ < 0) {
        Echoue_Errno(errno, chemin_);
    }
    marque_ = Marque_Cible(nom_cible_);
    Retire_Restes(dossier_, marque_);
    if (mode == Temporaire::Sans_Nom && Proc_Visible()) {
        Cree_Sans_Nom();
    }
    if (fd_ < 0) {
        Cree_Nomme();
    }
    if (remplace != nullptr) {
        // As far as the system lets us: keep the replaced file's owner and permissions.
        if (::fchown(fd_, remplace->st_uid, remplace->st_gid) != 0) {
            errno = 0;
        }
        if (::fchmod(fd_, remplace->st_mode & 07777) != 0) {
            errno = 0;
        }
    }
}

Remplacement_Fichier::~Remplacement_Fichier() {
    if (!installe_ && !nom_.empty()) {
        ::unlinkat(dossier_, nom_.c_str(), 0);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (dossier_ >= 0) {
        ::close(dossier_);
    }
}

// Leaves fd_ unset when the filesystem has no unnamed files.
void Remplacement_Fichier::Cree_Sans_Nom() {
    const int fd = ::openat(dossier_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (Sans_Tmpfile(errno)) {
            return;
        }
        Echoue_Errno(errno, chemin_);
    }
    fd_ = fd;
    Verrouille(fd_); // held already when the file takes its hidden name
}

void Remplacement_Fichier::Cree_Nomme() {
    for (int essai = 0; essai < Essais_Noms; ++essai) {
        std::string nom = Nom_Cache(marque_);
        const int fd =
            ::openat(dossier_, nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            Echoue_Errno(errno, chemin_);
        }
        Verrouille(fd);
        // Another save may have taken it for abandoned before the lock, and removed it.
        struct stat etat {};
        if (::fstat(fd, &etat) != 0 || etat.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        nom_ = std::move(nom);
        return;
    }
    Echoue_Errno(EEXIST, chemin_);
}

void Remplacement_Fichier::Nomme_Fichier_Sans_Nom() {
    const std::string lien = "/proc/self/fd/" + std::to_string(fd_);
    for (int essai = 0; essai < Essais_Noms; ++essai) {
        std::string nom = Nom_Cache(marque_);
        if (::linkat(AT_FDCWD, lien.c_str(), dossier_, nom.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            nom_ = std::move(nom);
            return;
        }
        if (errno != EEXIST) {
            Echoue_Errno(errno, chemin_);
        }
    }
    Echoue_Errno(EEXIST, chemin_);
}

void Remplacement_Fichier::Installe() {
    // On disk before it takes the target's name, so that a crash cannot leave an empty target.
    if (::fsync(fd_) != 0) {
        Echoue_Errno(errno, chemin_);
    }
    // A link cannot replace a file: the unnamed file takes a hidden name, which the rename moves.
    if (nom_.empty()) {
        Nomme_Fichier_Sans_Nom();
    }
    if (::renameat(dossier_, nom_.c_str(), dossier_, nom_cible_.c_str()) != 0) {
        Echoue_Errno(errno, chemin_);
    }
    installe_ = true;
}
