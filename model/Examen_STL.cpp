// The examination that sends a file to the binary or the ASCII reader.

#include "model/Examen_STL.h"

#include "geometry/Echec.h"
#include "model/Autres_Formats.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

using namespace Format_Binaire;

// Bytes looked at to recognise a file: enough for a NUL in any real binary file's first facets.
constexpr std::uint64_t Fenetre_Examen = 64 * 1024;

std::uint32_t Entier_LE(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

} // namespace

Examen_STL Examine_Fichier(const Fichier_Lecture& fichier) {
    Examen_STL e;
    e.Taille = fichier.Taille();
    if (e.Taille == 0) {
        return e;
    }
    const std::uint64_t a_lire = std::min(e.Taille, Taille_Entete + Fenetre_Examen);
    const auto octets = std::make_unique<char[]>(a_lire);
    const std::int64_t lus = Lit_A(fichier.Fd(), octets.get(), a_lire, 0);
    if (lus <= 0) {
        return e; // the ASCII reader meets the read error, or the file emptied meanwhile
    }
    const std::string_view vus(octets.get(), static_cast<std::size_t>(lus));
    const bool nul_apres_entete =
        vus.size() > Taille_Entete && vus.find('\0', Taille_Entete) != std::string_view::npos;
    if (nul_apres_entete && vus.size() >= Debut_Facettes) {
        e.Annoncees = Entier_LE(reinterpret_cast<const unsigned char*>(vus.data() + Taille_Entete));
        e.Taille_Conforme = e.Taille == Debut_Facettes + Taille_Facette * e.Annoncees;
        if (e.Taille_Conforme) {
            e.Binaire = true;
            return e;
        }
    }
    // Facet lines in the text: a damaged ASCII file rather than a binary one, and an STL file.
    const bool facette = vus.find("facet normal") != std::string_view::npos;
    e.Binaire = nul_apres_entete && !facette;
    const bool tout_vu = static_cast<std::uint64_t>(lus) == e.Taille;
    if (!facette && (e.Binaire || tout_vu)) {
        e.Autre_Format = Autre_Format(vus, e.Taille);
        e.Binaire = e.Binaire && e.Autre_Format.empty();
    }
    return e;
}

Examen_STL Examine_STL(std::string_view chemin) {
    try {
        const Fichier_Lecture fichier(chemin);
        return Examine_Fichier(fichier);
    } catch (const Echec&) {
        return {};
    }
}
