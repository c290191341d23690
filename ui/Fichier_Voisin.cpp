/*
 * Finds the STL file that comes before or after a given one in its folder, in natural order and
 * wrapping round at the ends. The folder is listed anew at each call, so files added or removed
 * since are taken into account. Names stay file system bytes and are decoded only to be compared.
 */
#include "ui/Fichier_Voisin.h"

#include <QByteArray>
#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

QString Nom_Qt(const std::string& nom) {
    return QFile::decodeName(QByteArray(nom.data(), static_cast<qsizetype>(nom.size())));
}

bool Extension_STL(const std::filesystem::path& nom) {
    const std::string extension = nom.extension().string();
    // Setting bit 0x20 lowers an ASCII letter: 'S' 0x53 becomes 's' 0x73. A file named just ".stl"
    // has no extension and is left out.
    return extension.size() == 4 && extension[0] == '.' && (extension[1] | 0x20) == 's' &&
           (extension[2] | 0x20) == 't' && (extension[3] | 0x20) == 'l';
}

} // namespace

namespace {

QCollator Ordre_Naturel() {
    // Qt's collator for the C locale compares code points only, without numbers or letter case:
    // there, the common order of the languages written in Latin letters.
    const QLocale langue = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator ordre{langue};
    ordre.setNumericMode(true);
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    return ordre;
}

// Sorts names in natural order with one collator, each name's key made once.
void Trie_Naturel(std::vector<std::string>& noms) {
    const QCollator ordre = Ordre_Naturel();
    struct Cle {
        std::string Nom;
        QCollatorSortKey Tri;
    };
    std::vector<Cle> cles;
    cles.reserve(noms.size());
    for (std::string& nom : noms) {
        // The key is made before the name is moved out, which would leave nothing to decode.
        QCollatorSortKey tri = ordre.sortKey(Nom_Qt(nom));
        cles.push_back({std::move(nom), std::move(tri)});
    }
    std::sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) {
        const int c = a.Tri.compare(b.Tri);
        // Names the collator holds equal, such as "A.stl" and "a.stl", are ordered by their bytes,
        // so the result does not depend on the listing's order.
        return c != 0 ? c < 0 : a.Nom < b.Nom;
    });
    noms.clear();
    for (Cle& cle : cles) {
        noms.push_back(std::move(cle.Nom));
    }
}

} // namespace

bool Avant_Naturel(const std::string& a, const std::string& b) {
    const int c = Ordre_Naturel().compare(Nom_Qt(a), Nom_Qt(b));
    return c != 0 ? c < 0 : a < b;
}

std::vector<std::string> Fichiers_STL(const std::string& dossier) {
    std::vector<std::string> noms;
    std::error_code erreur;
    // An iteration error ends the loop: a folder that cannot be opened gives an empty list, a
    // failure on the way the names found so far.
    for (std::filesystem::directory_iterator i(dossier.empty() ? "." : dossier, erreur), fin;
         !erreur && i != fin; i.increment(erreur)) {
        std::error_code e;
        if (Extension_STL(i->path().filename()) && i->is_regular_file(e)) {
            noms.push_back(i->path().filename().string());
        }
    }
    Trie_Naturel(noms);
    return noms;
}

std::string Fichier_Voisin(const std::string& courant, int sens) {
    const std::filesystem::path chemin(courant);
    const std::string nom = chemin.filename().string();
    std::vector<std::string> noms = Fichiers_STL(chemin.parent_path().string());
    std::erase(noms, nom);
    if (noms.empty()) {
        return {};
    }
    // Where the current name stands among the others, whether it is still there or not.
    noms.push_back(nom);
    Trie_Naturel(noms);
    const auto n = static_cast<std::ptrdiff_t>(noms.size());
    const std::ptrdiff_t ici = std::find(noms.begin(), noms.end(), nom) - noms.begin();
    // Adding n - 1 steps back without going negative: with n = 3, backwards from 0 gives (0 + 2) %
    // 3 = 2, the last, and forwards from 2 gives 3 % 3 = 0, the first. A `sens` of zero goes back.
    const std::ptrdiff_t voisin = (ici + (sens > 0 ? 1 : n - 1)) % n;
    return (chemin.parent_path() / noms[static_cast<std::size_t>(voisin)]).string();
}
