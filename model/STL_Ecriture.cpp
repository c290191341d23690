// The ASCII STL writer. The text goes to a new file in the target's folder, which replaces the
// target only once it is complete (Remplacement_Fichier.h): a failure leaves an existing file as
// it was. A symbolic link is written through. Numbers are written with "." whatever the locale, in
// the shortest form that reads back to the same double.

#include "model/STL_Ascii.h"

#include "geometry/Echec.h"
#include "geometry/Nombres.h"
#include "model/Cible_Ecriture.h"
#include "model/Remplacement_Fichier.h"
#include "model/STL_Ecriture_Temporaire.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// A pipe whose reader has gone raises SIGPIPE at the next write, which would end the process: the
// signal is held back on this thread while the pipe is written, so that the write fails (EPIPE)
// instead, and one that came meanwhile is taken away, unless it was already waiting before.
class Sans_Sigpipe {
  public:
    Sans_Sigpipe() {
        ::sigemptyset(&sigpipe_);
        ::sigaddset(&sigpipe_, SIGPIPE);
        sigset_t en_attente;
        ::sigpending(&en_attente);
        deja_en_attente_ = ::sigismember(&en_attente, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &sigpipe_, &avant_);
    }
    ~Sans_Sigpipe() {
        if (!deja_en_attente_) {
            const timespec aucune_attente{};
            while (::sigtimedwait(&sigpipe_, nullptr, &aucune_attente) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr);
    }
    Sans_Sigpipe(const Sans_Sigpipe&) = delete;
    Sans_Sigpipe& operator=(const Sans_Sigpipe&) = delete;

  private:
    sigset_t sigpipe_;
    sigset_t avant_;
    bool deja_en_attente_ = false;
};

// A device or a pipe is written in place: there is no content to protect and it cannot be replaced.
class Sortie_Directe {
  public:
    Sortie_Directe(const std::string& cible, const std::string& chemin) {
        // Not blocking at the open of a pipe without a reader; the writes themselves block as usual.
        fd_ = ::open(cible.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            Echoue_Errno(errno, chemin);
        }
        const int drapeaux = ::fcntl(fd_, F_GETFL);
        if (drapeaux < 0 || ::fcntl(fd_, F_SETFL, drapeaux & ~O_NONBLOCK) != 0) {
            Echoue_Errno(errno, chemin);
        }
    }
    ~Sortie_Directe() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Sortie_Directe(const Sortie_Directe&) = delete;
    Sortie_Directe& operator=(const Sortie_Directe&) = delete;

    int Fd() const { return fd_; }
    void Ferme(const std::string& chemin) {
        const int f = std::exchange(fd_, -1);
        if (::close(f) != 0 && errno != EINTR) {
            Echoue_Errno(errno, chemin);
        }
    }

  private:
    int fd_ = -1;
};

void Sauve(const std::string& chemin, Temporaire mode) {
    if (chemin.empty()) {
        Echoue(Code_Echec::Fichier_Introuvable);
    }
    if (chemin.find('\0') != std::string::npos) {
        Echoue(Code_Echec::Acces_Chemin, "nom de fichier contenant un caractère nul");
    }
    const Cible_Ecriture cible = Resout_Cible(chemin);
    if (cible.Etat && !S_ISREG(cible.Etat->st_mode)) {
        const Sans_Sigpipe sans_sigpipe;
        Sortie_Directe directe(cible.Chemin, chemin);
        Sortie sortie(directe.Fd(), chemin);
        Ecrit_Piece(sortie, chemin);
        directe.Ferme(chemin);
        return;
    }
    Remplacement_Fichier nouveau(cible.Chemin, cible.Etat ? &*cible.Etat : nullptr, chemin, mode);
    Sortie sortie(nouveau.Fd(), chemin);
    Ecrit_Piece(sortie, chemin);
    nouveau.Installe();
}

} // namespace

bool Sauver_STL(std::string chemin, Fenetre_Modele& fenetre) {
    return Sauver_STL_Avec(std::move(chemin), fenetre, Temporaire::Sans_Nom);
}

bool Sauver_STL_Avec(std::string chemin, Fenetre_Modele& fenetre, Temporaire mode) {
    std::optional<Echec> echec;
    try {
        Sauve(chemin, mode);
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
