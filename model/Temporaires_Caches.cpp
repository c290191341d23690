/*
 * Names the hidden files of a save and removes those left by earlier ones. A name is a marque, the
 * same for each save of one target name, followed by random digits, so leftovers can be found by
 * their prefix. A matching name is not enough for removal: the file must also be a regular one,
 * give up an exclusive lock at once, and still be the one under that name.
 */
#include "model/Temporaires_Caches.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t Chiffres = 16;

// Fills from the right, four bits a digit, keeping leading zeros: 0x2b gives 000000000000002b. The
// fixed width lets names be checked by length.
std::string Hexadecimal(std::uint64_t n) {
    std::string texte(Chiffres, '0');
    for (std::size_t i = Chiffres; i-- > 0; n >>= 4) {
        texte[i] = "0123456789abcdef"[n & 0xf];
    }
    return texte;
}

bool Hexadecimal(std::string_view texte) {
    if (texte.size() != Chiffres) {
        return false;
    }
    for (const char c : texte) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// FNV-1a, 64 bits.
std::uint64_t Hache(std::string_view texte) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : texte) {
        // Without the cast, a signed char holding a byte above 0x7f would spread its sign over the
        // high bits and change the hash.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return h;
}

std::uint64_t Aleatoire() {
    std::uint64_t n = 0;
    // GRND_NONBLOCK makes the call fail rather than wait while the system's entropy is not ready.
    if (::getrandom(&n, sizeof n, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof n)) {
        return n;
    }
    // Without the system's entropy: the time and the process, spread by a multiplication.
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    n = static_cast<std::uint64_t>(t.tv_nsec) ^ static_cast<std::uint64_t>(t.tv_sec) << 30 ^
        static_cast<std::uint64_t>(::getpid()) << 48;
    return n * 0x9e3779b97f4a7c15ULL;
}

// True when the file `nom` is left over: a regular file that no one holds locked, which is still
// the one under that name.
bool Abandonne(int dossier, const char* nom, int fd) {
    struct stat etat {
    }, sous_le_nom{};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // Compared after the lock is taken, because between the opening and the lock the name may have
    // gone to another file. The lock lasts until the caller closes fd, so the removal happens
    // under it.
    return ::fstatat(dossier, nom, &sous_le_nom, AT_SYMLINK_NOFOLLOW) == 0 &&
           sous_le_nom.st_dev == etat.st_dev && sous_le_nom.st_ino == etat.st_ino;
}

} // namespace

std::string Marque_Cible(std::string_view nom_cible) {
    return ".nubrik-" + Hexadecimal(Hache(nom_cible)) + "-";
}

std::string Nom_Cache(const std::string& marque) {
    return marque + Hexadecimal(Aleatoire());
}

void Retire_Restes(int dossier, const std::string& marque) {
    // A descriptor of its own, since closedir closes the one given to fdopendir and `dossier`
    // stays the caller's.
    const int lecture = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lecture < 0) {
        return;
    }
    DIR* flux = ::fdopendir(lecture);
    if (flux == nullptr) {
        ::close(lecture);
        return;
    }
    while (const dirent* entree = ::readdir(flux)) {
        const std::string_view nom = entree->d_name;
        if (nom.size() != marque.size() + Chiffres || nom.compare(0, marque.size(), marque) != 0 ||
            !Hexadecimal(nom.substr(marque.size()))) {
            continue;
        }
        // Opened for writing: on filesystems whose flock stands on byte-range locks (NFS), an
        // exclusive lock needs it.
        const int fd =
            ::openat(dossier, entree->d_name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (Abandonne(dossier, entree->d_name, fd)) {
            ::unlinkat(dossier, entree->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(flux);
}
