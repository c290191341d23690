/*
 * Parses an ASCII STL text held in a string and reports the first difference between that result
 * and what another reader produced. Lit_Reference splits the text into lines and walks them in
 * order; facet and vertex lines go through Coordonnees, Triplet and Nombre_Reference to become
 * doubles. The helpers signal trouble through Echoue, which Lit_Reference catches as an Echec and
 * records as a box title and text. Enc_Min and Enc_Max are globals that Lit_Reference resets, so
 * the other reader must run after it and before Difference_Reference, which takes the globals as
 * that reader's box.
 */
#include "Reference_STL.h"

#include "geometry/Echec.h"
#include "geometry/Fonction.h"
#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <sstream>

namespace {

// Checked where a text is cut, not where a line is read, so a longer line passes as long as no
// helper has to cut it.
constexpr std::size_t Max_Texte = 32767;

bool Contient(const std::string& ligne, const char* mot) {
    return ligne.find(mot) != std::string::npos;
}

void Verifie_Longueur(const std::string& t) {
    if (t.size() > Max_Texte) {
        Echoue(Code_Echec::Depassement);
    }
}

std::string Sans_Blancs_Gauche(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') {
        ++i;
    }
    return t.substr(i);
}

// Gives an empty text when there is no blank, which Nombre_Reference turns into 0. Thus "vertex 1
// 2" yields (1, 0, 0): the 2 has no blank after it and is lost.
std::string Avant_Premier_Blanc(const std::string& t) {
    Verifie_Longueur(t);
    const std::size_t i = t.find(' ');
    return i == std::string::npos ? std::string() : t.substr(0, i);
}

std::string Apres_Premier_Blanc(const std::string& t) {
    Verifie_Longueur(t);
    const std::size_t i = t.find(' ');
    return i == std::string::npos ? std::string() : t.substr(i + 1);
}

std::string Apres_Derniere(const std::string& t, char c) {
    Verifie_Longueur(t);
    const std::size_t i = t.rfind(c);
    return i == std::string::npos ? std::string() : t.substr(i + 1);
}

// Z takes all that remains, and Nombre_Reference drops inner blanks, so "vertex 1 2 3 4" gives Z =
// 34. P is filled one coordinate at a time, so a failure on Y leaves the new X in place.
std::string Triplet(std::string W, char lettre, Point3D& P) {
    W = Sans_Blancs_Gauche(Apres_Derniere(W, lettre));
    P.X = Nombre_Reference(Avant_Premier_Blanc(W));
    W = Sans_Blancs_Gauche(Apres_Premier_Blanc(W));
    P.Y = Nombre_Reference(Avant_Premier_Blanc(W));
    W = Sans_Blancs_Gauche(Apres_Premier_Blanc(W));
    P.Z = Nombre_Reference(W);
    return W;
}

// A line with neither word leaves P untouched, and the caller then reuses the previous triple.
// Tabs become spaces first because the cutting helpers look for ' ' alone.
void Coordonnees(const std::string& ligne, Point3D& P) {
    std::string W = ligne;
    for (char& c : W) {
        if (c == '\t') {
            c = ' ';
        }
    }
    if (Contient(ligne, "normal")) {
        W = Triplet(W, 'l', P);
    }
    if (Contient(ligne, "vertex")) {
        W = Triplet(W, 'x', P);
    }
}

// A line ends at CR or CR LF. A lone LF stays inside the line as an ordinary character, so a file
// with LF ends comes out as a single line. "a\r\n" gives one line, not a second empty one.
std::vector<std::string> Coupe_Lignes(const std::string& contenu) {
    std::vector<std::string> lignes;
    std::string courante;
    bool en_cours = false;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (contenu[i] == '\r') {
            lignes.push_back(courante);
            courante.clear();
            en_cours = false;
            if (i + 1 < contenu.size() && contenu[i + 1] == '\n') {
                ++i;
            }
        } else {
            courante += contenu[i];
            en_cours = true;
        }
    }
    if (en_cours) {
        lignes.push_back(courante);
    }
    return lignes;
}

// The order of the steps shows in the result: leading blanks go before LFs do, so "\n solid x"
// becomes " solid x" and the cut at its first blank yields "solid x".
std::string Nom_Entete(std::string ligne) {
    for (char& c : ligne) {
        if (c == '\t') {
            c = ' ';
        }
    }
    ligne = Sans_Blancs_Gauche(ligne);
    std::string sans_fins;
    for (char c : ligne) {
        if (c != '\r' && c != '\n') {
            sans_fins += c;
        }
    }
    // Trimming before the cut means the length limit applies to the cleaned header, and "solid "
    // gives an empty name.
    while (!sans_fins.empty() && sans_fins.back() == ' ') {
        sans_fins.pop_back();
    }
    return Sans_Blancs_Gauche(Apres_Premier_Blanc(sans_fins));
}

std::int64_t Indice(double x) {
    // Written as a negated range test so that NaN fails too. The limits are those of a signed
    // 32-bit integer.
    if (!(x >= -2147483648.0 && x <= 2147483647.0)) {
        Echoue(Code_Echec::Depassement);
    }
    return static_cast<std::int64_t>(x);
}

template <typename T> T& Element(std::vector<T>& v, std::int64_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= v.size()) {
        Echoue(Code_Echec::Indice);
    }
    return v[static_cast<std::size_t>(i)];
}

std::string Texte_Point(const Point3D& p) {
    std::ostringstream s;
    // 17 significant digits tell any two different finite doubles apart, so a last-bit difference
    // is visible in the message.
    s.precision(17);
    s << "(" << p.X << ", " << p.Y << ", " << p.Z << ")";
    return s.str();
}

// Stricter than ==: 0.0 and -0.0 differ, while NaNs with the same bits match.
bool Memes_Bits(const Point3D& a, const Point3D& b) {
    return std::memcmp(&a, &b, sizeof(Point3D)) == 0;
}

} // namespace

double Nombre_Reference(const std::string& texte) {
    std::string s;
    for (char c : texte) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s += c;
        }
    }
    std::size_t i = 0;
    // The number is rebuilt in a plain form before conversion, because strtod would also accept
    // "inf", "nan" and hexadecimal. "1D3x" becomes "1e3", hence 1000.
    std::string canon;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') {
            canon += '-';
        }
        ++i;
    }
    bool point = false;
    bool chiffre = false;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !point))) {
        chiffre = chiffre || s[i] != '.';
        point = point || s[i] == '.';
        canon += s[i++];
    }
    if (!chiffre) {
        return 0.0;
    }
    // strchr also finds the terminating NUL of its list, so a NUL byte in the text has to be
    // excluded separately.
    if (i < s.size() && std::strchr("EeDd", s[i]) != nullptr && s[i] != '\0') {
        std::size_t j = i + 1;
        std::string exposant = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exposant += s[j++];
        }
        const std::size_t debut = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exposant += s[j++];
        }
        // An exponent without digits is dropped: "2e+" reads as 2.
        if (j > debut) {
            canon += exposant;
        }
    }
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const double v = strtod_l(canon.c_str(), nullptr, c_locale);
    // ERANGE can also report underflow, so the infinity test lets 1e-400 through and fails 1e400.
    // errno is cleared beforehand because strtod does not reset it on success.
    if (errno == ERANGE && std::isinf(v)) {
        Echoue(Code_Echec::Depassement);
    }
    return v;
}

std::string En_CRLF(const std::string& contenu) {
    std::string t;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (contenu[i] == '\n' && (i == 0 || contenu[i - 1] != '\r')) {
            t += '\r';
        }
        t += contenu[i];
    }
    return t;
}

Lecture_Reference Lit_Reference(const std::string& contenu, const std::string& chemin) {
    Lecture_Reference r;
    r.Lignes.push_back("CHARGEMENT DE " + chemin);
    // The box starts inverted, minimum above maximum, and stays so when no vertex is read.
    Enc_Max = {-9E+99, -9E+99, -9E+99};
    Enc_Min = {9E+99, 9E+99, 9E+99};
    const std::vector<std::string> lignes = Coupe_Lignes(contenu);
    std::size_t suivante = 0;
    // Running out of lines here is a failure, whereas the main loop tests for the end first. Empty
    // content or an end inside a facet therefore fails, and an end between facets does not.
    const auto lit = [&]() -> const std::string& {
        if (suivante >= lignes.size()) {
            Echoue(Code_Echec::Fin_Fichier);
        }
        return lignes[suivante++];
    };
    try {
        const std::string& premiere = lit();
        if (Contient(premiere, "solid")) {
            // Both words on the first line mean that the line ends were not recognised, as happens
            // with lone LFs.
            if (Contient(premiere, "facet normal")) {
                Echoue(Code_Echec::Fichier_Unix);
            }
            r.Nom = Nom_Entete(premiere);
        }
        // P lives across lines on purpose: a vertex line without its word repeats the last triple
        // read, which may be the facet line's own numbers.
        Point3D P;
        Triangle T;
        while (suivante < lignes.size()) {
            std::string ligne = lit();
            if (Contient(ligne, "facet normal")) {
                r.Nb_Facettes += 1;
                const double n = r.Nb_Facettes;
                // The arrays keep one spare element at the end: n facets give n + 1 normals and
                // centres, and 3n + 1 vertices. Growing them before the numbers are parsed means a
                // bad number still leaves the facet counted.
                r.Normales.resize(static_cast<std::size_t>(Indice(n)) + 1);
                r.Centres.resize(static_cast<std::size_t>(Indice(n)) + 1);
                Coordonnees(ligne, P);
                Element(r.Normales, Indice(n - 1)) = Normalise(P);
                // The following line is taken at once and tested only for "outer loop", so a
                // second facet line directly after the first is not counted.
                ligne = lit();
            }
            if (!Contient(ligne, "outer loop")) {
                continue;
            }
            const double n = r.Nb_Facettes;
            r.Sommets.resize(static_cast<std::size_t>(Indice(3 * n)) + 1);
            for (int j = 0; j < 3; ++j) {
                Coordonnees(lit(), P);
                // For n = 2 the vertices go to 3, 4 and 5. A block before any facet line has n =
                // 0, so index -1 fails here, before the box is widened. A block without its own
                // facet line overwrites the previous facet.
                Element(r.Sommets, Indice(3 * n - 3 + j)) = P;
                Maj_Encombrement(P);
                T.Sommet[static_cast<std::size_t>(j)] = P;
            }
            Element(r.Centres, Indice(n - 1)) = Centre_Facette(T);
        }
        r.Lignes.push_back("Maillage de " + std::to_string(static_cast<long long>(r.Nb_Facettes)) +
                           " Facettes");
        // Runs after the facet count line is added, so a failure here leaves that line in the
        // result.
        Maj_Param_Visu();
        r.Lignes.push_back("Mise a jour paramètres de visu : " + std::to_string(Grille_Taille));
    } catch (const Echec& e) {
        r.Titre_Boite = "Error #" + std::to_string(e.Numero);
        r.Texte_Boite = std::string(e.Description());
    }
    // Copied after the catch so that a failed read still reports the box as far as it was widened.
    r.Enc_Min = Enc_Min;
    r.Enc_Max = Enc_Max;
    return r;
}

std::string Difference_Reference(const Lecture_Reference& attendu, const std::string& nom,
                                 const Maillage& piece, const Fenetre_Sans_Ecran& fenetre) {
    std::ostringstream d;
    const Geometrie& G = piece.Geometrie;
    // The order of the tests matters: the box count is settled before Boites()[0] is read, and
    // Texte_Boite can be dereferenced because Lit_Reference sets it together with Titre_Boite.
    if (nom != attendu.Nom) {
        d << "name '" << nom << "' instead of '" << attendu.Nom << "'";
    } else if (G.Nb_Facettes != attendu.Nb_Facettes) {
        d << G.Nb_Facettes << " facets instead of " << attendu.Nb_Facettes;
    } else if (!Memes_Bits(Enc_Min, attendu.Enc_Min) || !Memes_Bits(Enc_Max, attendu.Enc_Max)) {
        d << "box " << Texte_Point(Enc_Min) << "-" << Texte_Point(Enc_Max) << " instead of "
          << Texte_Point(attendu.Enc_Min) << "-" << Texte_Point(attendu.Enc_Max);
    } else if (fenetre.Lignes() != attendu.Lignes) {
        d << "progress lines differ (" << fenetre.Lignes().size() << " instead of " << attendu.Lignes.size()
          << ")";
    } else if (fenetre.Boites().size() != (attendu.Titre_Boite ? 1u : 0u)) {
        d << fenetre.Boites().size() << " failure boxes instead of " << (attendu.Titre_Boite ? 1 : 0)
          << (attendu.Texte_Boite ? " (" + *attendu.Texte_Boite + ")" : std::string());
    } else if (attendu.Titre_Boite && (fenetre.Boites()[0].Titre != *attendu.Titre_Boite ||
                                       fenetre.Boites()[0].Texte != *attendu.Texte_Boite)) {
        d << "box '" << fenetre.Boites()[0].Titre << ": " << fenetre.Boites()[0].Texte << "' instead of '"
          << *attendu.Titre_Boite << ": " << *attendu.Texte_Boite << "'";
    } else {
        const struct {
            const char* nom;
            const Tableau_Points& reel;
            const std::vector<Point3D>& attendu;
        } tableaux[] = {{"Normales", G.Normales, attendu.Normales},
                        {"Centres", G.Centres, attendu.Centres},
                        {"Sommets", G.Sommets, attendu.Sommets}};
        for (const auto& t : tableaux) {
            // Sizes must match before the elements are compared, since the loop indexes both
            // arrays up to the expected size.
            if (t.reel.Taille() != t.attendu.size()) {
                d << t.nom << " holds " << t.reel.Taille() << " elements instead of " << t.attendu.size();
                break;
            }
            for (std::size_t i = 0; i < t.attendu.size(); ++i) {
                if (!Memes_Bits(t.reel.Donnees()[i], t.attendu[i])) {
                    d << t.nom << "(" << i << ") is " << Texte_Point(t.reel.Donnees()[i]) << " instead of "
                      << Texte_Point(t.attendu[i]);
                    return d.str();
                }
            }
        }
    }
    return d.str();
}
