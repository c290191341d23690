#include "model/Cible_Ecriture.h"

#include "geometry/Echec.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

// As many links as the system itself follows in one path.
constexpr int Liens_Max = 40;

// The text of the link at `lien`.
std::string Lit_Lien(const std::string& lien, const std::string& chemin) {
    std::string texte(PATH_MAX, '\0');
    const ssize_t n = ::readlink(lien.c_str(), texte.data(), texte.size());
    if (n < 0) {
        Echoue_Errno(errno, chemin);
    }
    if (static_cast<std::size_t>(n) >= texte.size()) { // no path is that long
        Echoue_Errno(ENAMETOOLONG, chemin);
    }
    texte.resize(static_cast<std::size_t>(n));
    return texte;
}

// Where a link's text leads: a relative text is read from the folder that holds the link. The
// path is not simplified: ".." after a linked folder is that folder's parent, as for the system.
std::string Destination(const std::string& lien, const std::string& texte) {
    if (!texte.empty() && texte.front() == '/') {
        return texte;
    }
    const std::size_t barre = lien.rfind('/');
    return barre == std::string::npos ? texte : lien.substr(0, barre + 1) + texte;
}

} // namespace

Cible_Ecriture Resout_Cible(const std::string& chemin) {
    Cible_Ecriture cible{chemin, std::nullopt};
    struct stat etat {};
    for (int liens = 0;; ++liens) {
        if (::lstat(cible.Chemin.c_str(), &etat) != 0) {
            if (errno != ENOENT) {
                Echoue_Errno(errno, chemin);
            }
            return cible; // a missing file, created by the save
        }
        if (!S_ISLNK(etat.st_mode)) {
            break;
        }
        if (liens == Liens_Max) {
            Echoue_Errno(ELOOP, chemin);
        }
        cible.Chemin = Destination(cible.Chemin, Lit_Lien(cible.Chemin, chemin));
    }
    if (S_ISDIR(etat.st_mode)) {
        Echoue_Errno(EISDIR, chemin);
    }
    // Opening for writing would refuse a read-only file: so does its replacement.
    if (::access(cible.Chemin.c_str(), W_OK) != 0) {
        Echoue_Errno(errno, chemin);
    }
    cible.Etat = etat;
    return cible;
}
