#pragma once
// Reading a number from a text as the STL reader does: blanks, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits with at most one "." (whatever the locale),
// and an optional exponent (E, e, D or d, an optional sign, digits). Reading stops at the first
// character that cannot continue the number. A text that does not begin with a number reads as 0.
// A value beyond the range of a 64-bit float is an overflow failure; a value too small for it
// reads as the nearest double (a subnormal or zero).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

double Lit_Nombre(std::string_view texte);

// The pieces of the fast path, inline because the STL reader reads every coordinate with it.
namespace Lecture_Nombre_Interne {

inline bool Chiffre(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

inline bool Lettre_Exposant(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

constexpr int Chiffres_Exacts = 19; // a uint64 holds any 19 decimal digits
constexpr double Puissances_Exactes[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t Puissances_Entieres[] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// Appends the digits at p to the mantissa (it may wrap past 19 digits: the caller then gives up)
// and returns the first character that is not a digit. Eight characters are looked at together
// while eight remain: the count of leading digits comes from a mask, their value from three
// multiplications.
template <bool Termine>
inline const char* Ajoute_Chiffres(const char* p, const char* fin, std::uint64_t& mantisse) {
    if constexpr (Termine) {
        // The end mark stops the loop: no bounds to check, a digit costs a handful of instructions.
        for (auto d = static_cast<unsigned char>(*p - '0'); d < 10;
             d = static_cast<unsigned char>(*++p - '0')) {
            mantisse = mantisse * 10 + d;
        }
        return p;
    }
    // One digit alone, as before the point of most numbers, is cheaper taken by itself.
    if ((Termine || fin - p >= 2) && Chiffre(p[0]) && !Chiffre(p[1])) {
        mantisse = mantisse * 10 + static_cast<std::uint64_t>(p[0] - '0');
        return p + 1;
    }
    while (Termine || fin - p >= 8) {
        std::uint64_t octets;
        std::memcpy(&octets, p, 8);
        const std::uint64_t valeurs = octets - 0x3030303030303030ULL;
        // High bit of each byte that is not a digit; exact up to and including the first such
        // byte, which is all that is used.
        const std::uint64_t autres = ((octets + 0x4646464646464646ULL) | valeurs) & 0x8080808080808080ULL;
        const int n = autres == 0 ? 8 : std::countr_zero(autres) / 8;
        if (n == 0) {
            return p;
        }
        // Keep the n digits in the high bytes (the text's first character lowest), then combine
        // them in pairs, fours and eights.
        std::uint64_t v = valeurs << (8 * (8 - n));
        v = (v * 10) + (v >> 8);
        v = (((v & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
             (((v >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
            32;
        mantisse = mantisse * Puissances_Entieres[n] + v;
        p += n;
        if (n < 8) {
            return p;
        }
    }
    while (p != fin && Chiffre(*p)) {
        mantisse = mantisse * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    return p;
}

// Whether a character may be looked at: always for a terminated text (below).
template <bool Termine> inline bool Reste(const char* p, const char* fin) {
    return Termine || p != fin;
}

// Reads d.dddddde+dd (either sign, e or E) at p, where at least 16 bytes are readable, when the
// character after it cannot continue a number; returns the end, or nullptr for any other text.
[[gnu::always_inline]] inline const char* Lit_Forme_E(const char* p, bool negatif, double& valeur) {
    std::uint64_t tete;  // d.dddddd
    std::uint64_t queue; // e+dd and what follows
    std::memcpy(&tete, p, 8);
    std::memcpy(&queue, p + 8, 8);
    // With its point made a '0', the head must be eight digits.
    const std::uint64_t chiffres = tete ^ (std::uint64_t{'.' ^ '0'} << 8);
    const std::uint64_t valeurs = chiffres - 0x3030303030303030ULL;
    const bool huit = (((chiffres + 0x4646464646464646ULL) | valeurs) & 0x8080808080808080ULL) == 0;
    const std::uint64_t exposant_texte = queue >> 16; // the exponent's two digits, then the next character
    const std::uint64_t exposant_valeurs = exposant_texte - 0x3030ULL;
    const bool deux = (((exposant_texte + 0x4646ULL) | exposant_valeurs) & 0x8080ULL) == 0;
    const auto point = static_cast<char>(tete >> 8);
    const auto lettre = static_cast<char>(queue);
    const auto signe = static_cast<char>(queue >> 8);
    const auto apres = static_cast<char>(queue >> 32);
    if (!(point == '.' && huit && (lettre | 0x20) == 'e' && (signe == '+' || signe == '-') && deux &&
          !Chiffre(apres) && apres != '.' && !Lettre_Exposant(apres))) {
        return nullptr;
    }
    // Eight digits d0 0 d1..d6 combined in pairs, fours and eights give d0 x 10^7 + d1..d6.
    std::uint64_t v = valeurs;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
         (((v >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
        32;
    const std::uint64_t mantisse = v - (valeurs & 0xFF) * 9000000;
    const auto exposant = static_cast<int>((exposant_valeurs & 0xFF) * 10 + ((exposant_valeurs >> 8) & 0xFF));
    const int e = (signe == '-' ? -exposant : exposant) - 6;
    if (e < -22 || e > 22) {
        return nullptr;
    }
    const double m = static_cast<double>(mantisse);
    const double x = e >= 0 ? m * Puissances_Exactes[e] : m / Puissances_Exactes[-e];
    valeur = negatif ? -x : x;
    return p + 12;
}

} // namespace Lecture_Nombre_Interne

// The fast path of Lit_Nombre, for the shape files write: [sign] digits [. digits]
// [e|E [sign] digits], at most 19 digits and an exponent that keeps the value exact. Reads the
// number at the start of [debut, fin) and returns where it stopped: at `fin` or at a character that
// is not a digit, ".", nor an exponent letter (it may be one that Lit_Nombre skips, after which the
// number could go on). Returns nullptr, `valeur` untouched, when the text needs Lit_Nombre.
// `Termine`: the text is known to be followed in memory by a character that is none of these
// (the reader's line end), with at least 8 readable bytes from any position up to it; the checks
// against `fin` are then left out.
template <bool Termine = false>
[[gnu::always_inline]] inline const char* Lit_Nombre_Simple(const char* p, const char* fin, double& valeur) {
    using namespace Lecture_Nombre_Interne;
    // Signs are taken without branches: files mix them at random.
    const char signe = Reste<Termine>(p, fin) ? *p : '\0';
    const bool negatif = signe == '-';
    p += (signe == '-') | (signe == '+');
    if constexpr (Termine) {
        // The form printf's %e writes, d.dddddde+dd, checked and read at fixed places.
        if (const char* fin_e = Lit_Forme_E(p, negatif, valeur)) {
            return fin_e;
        }
    }
    std::uint64_t mantisse = 0;
    const char* chiffres = p;
    p = Ajoute_Chiffres<Termine>(p, fin, mantisse);
    std::ptrdiff_t nombre = p - chiffres;
    std::ptrdiff_t decimales = 0;
    if (Reste<Termine>(p, fin) && *p == '.') {
        ++p;
        const char* fraction = p;
        p = Ajoute_Chiffres<Termine>(p, fin, mantisse);
        decimales = p - fraction;
        nombre += decimales;
    }
    if (nombre == 0 || nombre > Chiffres_Exacts) {
        return nullptr;
    }
    int exposant = 0;
    if (Reste<Termine>(p, fin) && (*p == 'e' || *p == 'E')) {
        ++p;
        const char signe_exposant = Reste<Termine>(p, fin) ? *p : '\0';
        const bool exposant_negatif = signe_exposant == '-';
        p += (signe_exposant == '-') | (signe_exposant == '+');
        // One to three digits; more, or none, are left to the general reading.
        if (!Reste<Termine>(p, fin) || !Chiffre(*p)) {
            return nullptr;
        }
        exposant = *p++ - '0';
        if (Reste<Termine>(p, fin) && Chiffre(*p)) {
            exposant = exposant * 10 + (*p++ - '0');
            if (Reste<Termine>(p, fin) && Chiffre(*p)) {
                exposant = exposant * 10 + (*p++ - '0');
                if (Reste<Termine>(p, fin) && Chiffre(*p)) {
                    return nullptr;
                }
            }
        }
        exposant = exposant_negatif ? -exposant : exposant;
    }
    if (Reste<Termine>(p, fin) && (Lettre_Exposant(*p) || *p == '.')) {
        return nullptr;
    }
    const std::ptrdiff_t e = exposant - decimales;
    if (mantisse > (std::uint64_t{1} << 53) || e < -22 || e > 22) {
        return nullptr;
    }
    // Both operands are exact, so the one rounding of the product or quotient is correct.
    const double m = static_cast<double>(mantisse);
    const double v = e >= 0 ? m * Puissances_Exactes[e] : m / Puissances_Exactes[-e];
    valeur = negatif ? -v : v;
    return p;
}
