// The ASCII STL writer. The text goes to a new file in the target's folder, which replaces the
// target only once it is complete: a failure leaves an existing file as it was. Numbers are
// written with "." whatever the locale, in the shortest form that reads back to the same double.

#include "STL_Ascii.h"

#include "geometry/Echec.h"
#include "geometry/Nombres.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Buffered output to a descriptor in large blocks; every line is assembled in place.
class Sortie {
  public:
    Sortie(int fd, const std::string& chemin)
        : fd_(fd), chemin_(chemin), tampon_(std::make_unique_for_overwrite<char[]>(Capacite)) {}

    void Texte(std::string_view texte) {
        if (texte.size() > Capacite - n_) {
            Vide();
            if (texte.size() > Capacite) {
                Ecrit(texte.data(), texte.size());
                return;
            }
        }
        texte.copy(tampon_.get() + n_, texte.size());
        n_ += texte.size();
    }

    // The prefix, the three numbers (each with its sign or blank, then a blank) and CR LF.
    void Ligne_Triplet(std::string_view prefixe, const Point3D& P) {
        if (Capacite - n_ < Ligne_Max) {
            Vide();
        }
        char* p = tampon_.get() + n_;
        p += prefixe.copy(p, prefixe.size());
        p = Nombre(p, P.X);
        p = Nombre(p, P.Y);
        p = Nombre(p, P.Z);
        *p++ = '\r';
        *p++ = '\n';
        n_ = static_cast<std::size_t>(p - tampon_.get());
    }

    void Vide() {
        Ecrit(tampon_.get(), n_);
        n_ = 0;
    }

  private:
    static constexpr std::size_t Capacite = std::size_t{1} << 20;
    static constexpr std::size_t Nombre_Max = 32; // sign, at most 23 characters, blank
    static constexpr std::size_t Ligne_Max = 16 + 3 * Nombre_Max + 2;

    static char* Nombre(char* p, double x) {
        if (!std::isfinite(x)) {
            Verifie(x); // a mesh never holds one; written as text it would read back as 0
        }
        if (x == 0.0) { // -0.0 as well: a blank, not a minus
            *p++ = ' ';
            *p++ = '0';
        } else {
            *p++ = x < 0.0 ? '-' : ' ';
            p = std::to_chars(p, p + Nombre_Max, std::fabs(x)).ptr;
        }
        *p++ = ' ';
        return p;
    }

    void Ecrit(const char* donnees, std::size_t taille) {
        while (taille > 0) {
            const ssize_t ecrit = ::write(fd_, donnees, taille);
            if (ecrit < 0) {
                if (errno == EINTR) {
                    continue;
                }
                Echoue_Errno(errno, chemin_);
            }
            if (ecrit == 0) { // nothing taken and no error: give up rather than spin
                Echoue_Errno(EIO, chemin_);
            }
            donnees += ecrit;
            taille -= static_cast<std::size_t>(ecrit);
        }
    }

    int fd_;
    const std::string& chemin_;
    std::unique_ptr<char[]> tampon_;
    std::size_t n_ = 0;
};

void Ecrit_Piece(Sortie& sortie, const std::string& chemin) {
    sortie.Texte("solid ");
    sortie.Texte(chemin);
    sortie.Texte("\r\n");
    const Geometrie& G = Piece.Geometrie;
    const std::int32_t n = Vers_Entier32(G.Nb_Facettes);
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t s = 3 * k;
        if (s + 2 > INT32_MAX) {
            Echoue(Code_Echec::Depassement);
        }
        // Checked access: a last facet whose vertex block was never read fails at its second vertex.
        sortie.Ligne_Triplet(" facet normal  ", G.Normales[k]);
        sortie.Texte("    outer loop\r\n");
        sortie.Ligne_Triplet("        vertex ", G.Sommets[s]);
        sortie.Ligne_Triplet("        vertex ", G.Sommets[s + 1]);
        sortie.Ligne_Triplet("        vertex ", G.Sommets[s + 2]);
        sortie.Texte("    endloop\r\n  endfacet\r\n");
    }
    sortie.Texte("endsolid ");
    sortie.Texte(chemin);
    sortie.Texte("\r\n");
    sortie.Vide();
}

// Closes the descriptor and, unless kept, removes the file it was created as.
struct Fichier_Ouvert {
    int fd = -1;
    std::string temporaire; // empty when writing straight to the target
    bool garde = false;

    Fichier_Ouvert() = default;
    Fichier_Ouvert(const Fichier_Ouvert&) = delete;
    Fichier_Ouvert& operator=(const Fichier_Ouvert&) = delete;
    ~Fichier_Ouvert() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!temporaire.empty() && !garde) {
            ::unlink(temporaire.c_str());
        }
    }

    void Ferme(const std::string& chemin) {
        const int f = fd;
        fd = -1;
        if (::close(f) != 0 && errno != EINTR) {
            Echoue_Errno(errno, chemin);
        }
    }
};

// The file the path designates: a symbolic link is followed, so that the link stays a link.
struct Cible {
    std::string chemin;
    std::optional<struct stat> etat; // empty when no file exists there yet
};

Cible Examine_Cible(const std::string& chemin) {
    Cible cible{chemin, std::nullopt};
    struct stat etat {};
    if (::lstat(chemin.c_str(), &etat) == 0 && S_ISLNK(etat.st_mode)) {
        if (char* reel = ::realpath(chemin.c_str(), nullptr)) {
            cible.chemin = reel;
            std::free(reel);
        }
    }
    if (::stat(cible.chemin.c_str(), &etat) == 0) {
        if (S_ISDIR(etat.st_mode)) {
            Echoue_Errno(EISDIR, chemin);
        }
        // Opening for writing would refuse a read-only file: so does its replacement.
        if (::access(cible.chemin.c_str(), W_OK) != 0) {
            Echoue_Errno(errno, chemin);
        }
        cible.etat = etat;
    } else if (errno != ENOENT) {
        Echoue_Errno(errno, chemin);
    }
    return cible;
}

// A new file beside the target, with the permissions a plain creation would give it (the umask
// applies), or those of the file it is to replace.
void Cree_Temporaire(Fichier_Ouvert& fichier, const Cible& cible, const std::string& chemin) {
    const std::size_t barre = cible.chemin.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? std::string() : cible.chemin.substr(0, barre + 1);
    if (barre + 1 == cible.chemin.size()) {
        Echoue_Errno(EISDIR, chemin);
    }
    unsigned long graine = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                           static_cast<unsigned long>(std::time(nullptr));
    for (int essai = 0; essai < 100; ++essai) {
        graine = graine * 6364136223846793005UL + 1442695040888963407UL;
        std::string nom = dossier + ".nubrik-" + std::to_string(graine >> 16);
        const int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fichier.fd = fd;
            fichier.temporaire = std::move(nom);
            if (cible.etat) {
                // Best effort: keep the replaced file's owner and permissions.
                if (::fchown(fd, cible.etat->st_uid, cible.etat->st_gid) != 0) {
                    errno = 0;
                }
                if (::fchmod(fd, cible.etat->st_mode & 07777) != 0) {
                    errno = 0;
                }
            }
            return;
        }
        if (errno != EEXIST) {
            Echoue_Errno(errno, chemin);
        }
    }
    Echoue_Errno(EEXIST, chemin);
}

// A device or a pipe is written in place: there is no content to protect and it cannot be replaced.
void Ouvre_Directement(Fichier_Ouvert& fichier, const Cible& cible, const std::string& chemin) {
    // Not blocking at the open of a pipe without a reader; the writes themselves block as usual.
    const int fd = ::open(cible.chemin.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Echoue_Errno(errno, chemin);
    }
    fichier.fd = fd;
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux < 0 || ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) != 0) {
        Echoue_Errno(errno, chemin);
    }
}

void Sauve(const std::string& chemin) {
    if (chemin.empty()) {
        Echoue(Code_Echec::Fichier_Introuvable);
    }
    if (chemin.find('\0') != std::string::npos) {
        Echoue(Code_Echec::Acces_Chemin, "nom de fichier contenant un caractère nul");
    }
    const Cible cible = Examine_Cible(chemin);
    const bool en_place = cible.etat && !S_ISREG(cible.etat->st_mode);

    Fichier_Ouvert fichier;
    if (en_place) {
        Ouvre_Directement(fichier, cible, chemin);
    } else {
        Cree_Temporaire(fichier, cible, chemin);
    }
    Sortie sortie(fichier.fd, chemin);
    Ecrit_Piece(sortie, chemin);
    if (en_place) {
        fichier.Ferme(chemin);
        return;
    }
    // On disk before it takes the target's name, so that a crash cannot leave an empty target.
    if (::fsync(fichier.fd) != 0) {
        Echoue_Errno(errno, chemin);
    }
    fichier.Ferme(chemin);
    if (::rename(fichier.temporaire.c_str(), cible.chemin.c_str()) != 0) {
        Echoue_Errno(errno, chemin);
    }
    fichier.garde = true;
}

} // namespace

bool Sauver_STL(std::string chemin, Fenetre_Modele& fenetre) {
    std::optional<Echec> echec;
    try {
        Sauve(chemin);
    } catch (...) {
        echec = Echec_Courant();
    }
    if (!echec) {
        return true;
    }
    // The temporary file is already gone when the box shows.
    fenetre.Boite_Echec(" Sauver STL", echec->Description());
    return false;
}
