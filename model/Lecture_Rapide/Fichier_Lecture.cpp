#include "model/Lecture_Rapide/Fichier_Lecture.h"

#include "geometry/Echec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

Fichier_Lecture::Fichier_Lecture(std::string_view chemin) : chemin_(chemin) {
    if (chemin_.find('\0') != std::string::npos) {
        // No file name holds a NUL; the system would read the name only up to it.
        Echoue(Code_Echec::Fichier_Introuvable, chemin);
    }
    do {
        fd_ = ::open(chemin_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        Echoue_Errno(errno, chemin);
    }
    struct stat etat {};
    if (::fstat(fd_, &etat) != 0) {
        const int erreur = errno;
        Ferme();
        Echoue_Errno(erreur, chemin);
    }
    if (!S_ISREG(etat.st_mode)) {
        // A folder, and devices or pipes that may never end (/dev/zero, a FIFO): not a file to read.
        Ferme();
        Echoue(Code_Echec::Acces_Chemin, chemin);
    }
    taille_ = static_cast<std::uint64_t>(etat.st_size);
    modification_ = etat.st_mtim;
    // Reads of a regular file never wait anyway; blocking reads are what the readers expect.
    const int drapeaux = ::fcntl(fd_, F_GETFL);
    if (drapeaux >= 0) {
        ::fcntl(fd_, F_SETFL, drapeaux & ~O_NONBLOCK);
    }
}

Fichier_Lecture::Fichier_Lecture(Fichier_Lecture&& autre) noexcept
    : chemin_(std::move(autre.chemin_)), fd_(std::exchange(autre.fd_, -1)), taille_(autre.taille_),
      modification_(autre.modification_) {}

void Fichier_Lecture::Verifie_Inchange() const {
    struct stat etat {};
    if (::fstat(fd_, &etat) != 0) {
        Echoue_Errno(errno, chemin_);
    }
    if (static_cast<std::uint64_t>(etat.st_size) != taille_ || etat.st_mtim.tv_sec != modification_.tv_sec ||
        etat.st_mtim.tv_nsec != modification_.tv_nsec) {
        Echoue(Code_Echec::Fichier_Change, chemin_);
    }
}

void Fichier_Lecture::Ferme() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
