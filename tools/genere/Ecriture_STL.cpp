/*
 * Turns an indexed mesh into ASCII or binary STL on an open stream. Both writers walk the facets
 * in order, compute each normal from the vertex winding, and gather output in a memory block that
 * goes to the stream whenever it passes about 1 MiB, then once more at the end. The public
 * functions wrap them so that running out of memory is reported like a failed write: false, with
 * errno set.
 */
#include "tools/genere/Ecriture_STL.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Taille_Bloc = 1 << 20;

// Appends " x y z" (each number after one blank) to `texte`.
void Ajoute_Triple(std::string& texte, const Point3D& p) {
    // Room for three numbers of 32 characters; the longest, a blank, a sign, eight for the
    // mantissa and five for the exponent, takes 15.
    char tampon[3 * 32];
    char* fin = tampon;
    for (double v : {p.X, p.Y, p.Z}) {
        *fin++ = ' ';
        // Adding 0 turns -0 into 0, so no "-0.000000e+00" appears.
        fin = std::to_chars(fin, tampon + sizeof tampon, v + 0.0, std::chars_format::scientific, 6).ptr;
    }
    texte.append(tampon, fin);
}

// Normalised cross product of the edges from a: (0,0,0), (2,0,0), (0,3,0) gives (0,0,6), hence
// (0,0,1). A facet whose cross product has length zero gets a zero normal instead of a division by
// zero.
Point3D Normale_Unitaire(const Point3D& a, const Point3D& b, const Point3D& c) {
    const Point3D u{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
    const Point3D v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
    const Point3D n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
    const double longueur = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    if (longueur == 0.0) {
        return {};
    }
    return {n.X / longueur, n.Y / longueur, n.Z / longueur};
}

bool Ecrit_Tout(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom, bool lf_seul) {
    const std::string_view fin_ligne = lf_seul ? "\n" : "\r\n";
    // Each vertex's text is formatted once: shared vertices come out byte for byte the same.
    std::string textes;
    // Vertex i's text runs from debut[i] to debut[i + 1], hence the extra entry. Two vertices of
    // non-negative coordinates with two-digit exponents take 39 characters each, giving 0, 39, 78.
    std::vector<std::size_t> debut(m.Sommets.size() + 1, 0);
    for (std::size_t i = 0; i < m.Sommets.size(); ++i) {
        Ajoute_Triple(textes, m.Sommets[i]);
        debut[i + 1] = textes.size();
    }
    auto texte_sommet = [&](std::uint32_t s) {
        return std::string_view(textes).substr(debut[s], debut[s + 1] - debut[s]);
    };
    std::string bloc;
    // The block is tested only after a whole facet, so it can pass the limit by part of one; the
    // extra 1024 bytes absorb that without reallocating.
    bloc.reserve(Taille_Bloc + 1024);
    auto ligne = [&](std::string_view a, std::string_view b = {}) {
        bloc.append(a).append(b).append(fin_ligne);
    };
    auto vide_bloc = [&] {
        const bool ok = std::fwrite(bloc.data(), 1, bloc.size(), sortie) == bloc.size();
        bloc.clear();
        return ok;
    };
    ligne("solid ", nom);
    for (const auto& f : m.Facettes) {
        bloc.append("  facet normal");
        Ajoute_Triple(bloc, Normale_Unitaire(m.Sommets[f[0]], m.Sommets[f[1]], m.Sommets[f[2]]));
        bloc.append(fin_ligne);
        ligne("    outer loop");
        for (std::uint32_t s : f) {
            ligne("      vertex", texte_sommet(s));
        }
        ligne("    endloop");
        ligne("  endfacet");
        if (bloc.size() >= Taille_Bloc && !vide_bloc()) {
            return false;
        }
    }
    ligne("endsolid ", nom);
    // The flush brings out errors that fwrite's buffering would otherwise hide until the stream is
    // closed.
    return vide_bloc() && std::fflush(sortie) == 0;
}

// Appends a value as a little-endian 32-bit float.
void Ajoute_Flottant(std::string& octets, double v) {
    // Shifting the bits, not copying memory, keeps the order independent of the host: 1.0 is
    // 0x3F800000 and gives 00 00 80 3F.
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(v));
    for (int k = 0; k < 4; ++k) {
        octets.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
    }
}

bool Ecrit_Tout_Binaire(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom) {
    std::string bloc(80, '\0');
    // Replaces as many bytes as it inserts, so the header stays at 80: "cube" leaves 76 zeros
    // after it.
    bloc.replace(0, std::min<std::size_t>(nom.size(), 80), nom.substr(0, 80));
    const auto compte = static_cast<std::uint32_t>(m.Facettes.size());
    for (int k = 0; k < 4; ++k) {
        bloc.push_back(static_cast<char>((compte >> (8 * k)) & 0xFF));
    }
    bloc.reserve(Taille_Bloc + 1024);
    const auto vide_bloc = [&] {
        const bool ok = std::fwrite(bloc.data(), 1, bloc.size(), sortie) == bloc.size();
        bloc.clear();
        return ok;
    };
    for (const auto& f : m.Facettes) {
        const Point3D n = Normale_Unitaire(m.Sommets[f[0]], m.Sommets[f[1]], m.Sommets[f[2]]);
        // Twelve floats and the two attribute bytes make 50 bytes a facet; a 12-facet cube gives
        // 84 + 600 = 684 bytes.
        for (const Point3D& p : {n, m.Sommets[f[0]], m.Sommets[f[1]], m.Sommets[f[2]]}) {
            Ajoute_Flottant(bloc, p.X);
            Ajoute_Flottant(bloc, p.Y);
            Ajoute_Flottant(bloc, p.Z);
        }
        bloc.append(2, '\0');
        if (bloc.size() >= Taille_Bloc && !vide_bloc()) {
            return false;
        }
    }
    return vide_bloc() && std::fflush(sortie) == 0;
}

} // namespace

bool Ecrit_STL_Binaire(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom) {
    try {
        return Ecrit_Tout_Binaire(sortie, m, nom);
    } catch (const std::bad_alloc&) {
        // Set by hand so that the caller can read the cause from errno, as for a failed write.
        errno = ENOMEM;
        return false;
    }
}

bool Ecrit_STL(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom, bool lf_seul) {
    try {
        return Ecrit_Tout(sortie, m, nom, lf_seul);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
}
