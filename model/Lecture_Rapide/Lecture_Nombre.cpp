#include "model/Lecture_Rapide/Lecture_Nombre.h"

#include "geometry/Echec.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace {

using namespace Lecture_Nombre_Interne;

inline bool Saute(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

constexpr std::int64_t Exposant_Borne = 1'000'000'000'000LL; // far beyond any double, no wrap

// What the first pass learns about the number at the start of the text.
struct Analyse {
    const char* debut_valeur = nullptr; // first character after the sign
    const char* fin = nullptr;          // one past the last character of the number
    bool negatif = false;
    bool chiffres = false;      // at least one mantissa digit: otherwise the text reads as 0
    bool contigu = true;        // no skipped character inside the number
    bool exposant_e = true;     // the exponent letter, if any, is E or e
    std::uint64_t mantisse = 0; // the first significant digits
    int significatifs = 0;      // significant digits seen (counting stops past the exact range)
    bool tronque = false;       // a nonzero digit did not fit in the mantissa
    std::int64_t decalage = 0;  // value = mantisse x 10^(decalage + exposant), while not truncated
    std::int64_t exposant = 0;  // the written exponent, bounded
    std::int64_t tete = 0;      // decimal exponent of the leading significant digit (order of magnitude)
    bool tete_connue = false;
};

// Skipped characters met inside the number (past its sign) make it not contiguous.
const char* Saute_Blancs(const char* p, const char* fin, bool& contigu) {
    while (p != fin && Saute(*p)) {
        contigu = false;
        ++p;
    }
    return p;
}

// The skipped characters, the sign and the skipped characters after it: where the value starts.
const char* Passe_Signe(const char* p, const char* fin, Analyse& a) {
    while (p != fin && Saute(*p)) {
        ++p;
    }
    if (p != fin && (*p == '+' || *p == '-')) {
        a.negatif = *p == '-';
        ++p;
        while (p != fin && Saute(*p)) {
            ++p;
        }
    }
    a.debut_valeur = p;
    return p;
}

// What the mantissa's digits give beyond the analysis itself, for the order of magnitude.
struct Comptes_Mantisse {
    bool point = false;          // the point is behind
    std::int64_t zeros_tete = 0; // zeros after the point before the first significant digit
    std::int64_t entiers = 0;    // significant digits before the point
};

// One digit d of the mantissa.
void Ajoute_Chiffre(int d, Analyse& a, Comptes_Mantisse& c) {
    if (a.significatifs == 0 && d == 0) {
        if (c.point) {
            --a.decalage;
            ++c.zeros_tete;
        }
        return;
    }
    if (a.significatifs < Chiffres_Exacts) {
        a.mantisse = a.mantisse * 10 + static_cast<std::uint64_t>(d);
        ++a.significatifs;
        if (c.point) {
            --a.decalage;
        }
    } else {
        a.tronque = a.tronque || d != 0;
        if (!c.point) {
            ++a.decalage;
        }
    }
    if (!c.point && c.entiers < Exposant_Borne) {
        ++c.entiers;
    }
}

// The digits and the one point of the mantissa, skipped characters anywhere between them. Sets
// a.fin one past the last of them; returns where reading stopped (an exponent letter, perhaps).
const char* Lit_Mantisse(const char* p, const char* fin, Analyse& a, Comptes_Mantisse& c) {
    const char* dernier = p;
    for (;;) {
        if (p != fin && Saute(*p)) {
            p = Saute_Blancs(p, fin, a.contigu);
            continue;
        }
        if (p == fin) {
            break;
        }
        if (Chiffre(*p)) {
            a.chiffres = true;
            Ajoute_Chiffre(*p - '0', a, c);
        } else if (*p == '.' && !c.point) {
            c.point = true;
        } else {
            break;
        }
        dernier = ++p;
        if (a.decalage < -Exposant_Borne) {
            a.decalage = -Exposant_Borne;
        }
        if (c.zeros_tete > Exposant_Borne) {
            c.zeros_tete = Exposant_Borne;
        }
    }
    a.fin = dernier;
    return p;
}

// The exponent whose letter is at p, if any. It counts only when at least one digit follows the
// letter and its sign; otherwise the number ends before the letter.
void Lit_Exposant(const char* p, const char* fin, Analyse& a) {
    if (p == fin || !Lettre_Exposant(*p)) {
        return;
    }
    bool contigu = a.contigu;
    const char* q = Saute_Blancs(p + 1, fin, contigu);
    bool negatif = false;
    if (q != fin && (*q == '+' || *q == '-')) {
        negatif = *q == '-';
        q = Saute_Blancs(q + 1, fin, contigu);
    }
    std::int64_t e = 0;
    bool chiffre = false;
    const char* fin_exposant = q;
    for (; q != fin && (Chiffre(*q) || Saute(*q)); ++q) {
        if (Saute(*q)) {
            contigu = false;
            continue;
        }
        chiffre = true;
        if (e < Exposant_Borne) {
            e = e * 10 + (*q - '0');
        }
        fin_exposant = q + 1;
    }
    if (chiffre) {
        a.contigu = contigu;
        a.exposant = negatif ? -e : e;
        a.exposant_e = *p == 'E' || *p == 'e';
        a.fin = fin_exposant;
    }
}

Analyse Analyse_Nombre(const char* p, const char* fin) {
    Analyse a;
    Comptes_Mantisse c;
    p = Passe_Signe(p, fin, a);
    p = Lit_Mantisse(p, fin, a, c);
    if (!a.chiffres) {
        return a;
    }
    Lit_Exposant(p, fin, a);
    if (a.significatifs > 0) {
        a.tete = (c.entiers > 0 ? c.entiers - 1 : -c.zeros_tete - 1) + a.exposant;
        a.tete_connue = true;
    }
    return a;
}

// The canonical text of the number (skipped characters removed, exponent letter e, no sign),
// read by from_chars. Long texts are rare (hundreds of digits), so they may allocate.
double Lecture_Exacte(const Analyse& a) {
    const auto lit = [&](const char* debut, const char* fin) {
        double v = 0.0;
        const auto r = std::from_chars(debut, fin, v, std::chars_format::general);
        if (r.ec == std::errc::result_out_of_range) {
            if (a.tete > 0) {
                Echoue(Code_Echec::Depassement);
            }
            v = 0.0; // below the smallest subnormal: the nearest double is zero
        }
        return v;
    };
    if (a.contigu && a.exposant_e) {
        return lit(a.debut_valeur, a.fin);
    }
    char pile[128];
    std::string tas;
    const auto taille = static_cast<std::size_t>(a.fin - a.debut_valeur);
    char* texte = pile;
    if (taille > sizeof(pile)) {
        tas.resize(taille);
        texte = tas.data();
    }
    std::size_t n = 0;
    for (const char* p = a.debut_valeur; p != a.fin; ++p) {
        if (!Saute(*p)) {
            texte[n++] = Lettre_Exposant(*p) ? 'e' : *p;
        }
    }
    return lit(texte, texte + n);
}

// Any number: skipped characters inside it, long mantissas, any exponent.
double Lecture_Generale(const char* debut, const char* fin) {
    const Analyse a = Analyse_Nombre(debut, fin);
    if (!a.chiffres) {
        return 0.0;
    }
    double v;
    if (a.mantisse == 0 && !a.tronque) {
        v = 0.0; // only zeros, whatever the exponent
    } else if (a.tete_connue && a.tete > 400) {
        Echoue(Code_Echec::Depassement);
    } else if (a.tete_connue && a.tete < -400) {
        v = 0.0;
    } else {
        const std::int64_t e = a.decalage + a.exposant;
        if (!a.tronque && a.mantisse <= (std::uint64_t{1} << 53) && e >= -22 && e <= 22) {
            // Both operands are exact, so the one rounding of the product or quotient gives the
            // correctly rounded value.
            const double m = static_cast<double>(a.mantisse);
            v = e >= 0 ? m * Puissances_Exactes[e] : m / Puissances_Exactes[-e];
        } else {
            v = Lecture_Exacte(a);
        }
    }
    return a.negatif ? -v : v;
}

} // namespace

double Lit_Nombre(std::string_view texte) {
    const char* debut = texte.data();
    const char* fin = debut + texte.size();
    double v;
    const char* arret = Lit_Nombre_Simple(debut, fin, v);
    if (arret != nullptr && (arret == fin || !Saute(*arret))) {
        return v;
    }
    return Lecture_Generale(debut, fin);
}
