// Reading numbers and coordinate triples from STL lines.

#include "Montage_Lecture.h"
#include "Reference_STL.h"

#include "geometry/Echec.h"
#include "model/Lecture_Rapide/Lecture_Nombre.h"
#include "model/STL_Ascii.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal: here a lost sign on a zero counts as a
// difference.
bool Memes_Bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The cases fix these rules: blanks and LF are skipped even inside a number, reading stops at the
// first character that cannot continue it, an exponent without digits is dropped, and a text
// without a number gives 0 and no failure. Range is judged on the whole value: 400 zeros after the
// point, then 1e400, is 1e-401 times 1e400, so 0.1.
TEST(Lit_Nombre, Formes) {
    const struct {
        std::string texte;
        double valeur;
    } cas[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"e5", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"12", 12},
        {"  -1.5", -1.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1,5", 1},
        {"1.5e+002", 150},
        {"1.5E2", 150},
        {"1.5D2", 150},
        {"1.5d-1", 0.15},
        {"1e", 1},
        {"1e+", 1},
        {"1e+x", 1},
        {"1..5", 1},
        {"1.2.3", 1.2},
        {"1 2 3", 123},
        {"1\n2", 12},
        {"- 1 . 5 e 1", -15},
        {"\t7\t", 7},
        {"+-1", 0},
        {"3.141587e-03", 3.141587e-03},
        {"-1.234567e+01", -12.34567},
        {"0.000000e+00", 0},
        {"00012.5000e-0001", 1.25},
        {"1e-400", 0},
        {"4.9e-324", 4.9406564584124654e-324},
        {"2.4e-324", 0},
        {"1e-310", 1e-310},
        {"1e308", 1e308},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1: ties to even
        {"9007199254740995", 9007199254740996.0},
        // 1 + 2^-53, exactly halfway: to even; a digit further decides upward.
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.000000000000000111022302462515654042363166809082031251", 1.0000000000000002},
        {std::string("0.").append(400, '0').append("1e400"), 0.1},
        {std::string("1").append(400, '0').append("e-400"), 1},
        {"0e99999999999999999999", 0},
        {"1e-99999999999999999999", 0},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.texte);
        // Equality without tolerance, so a result one bit off fails. It cannot tell the sign of a
        // zero, which the three checks after the loop do.
        EXPECT_EQ(Lit_Nombre(k.texte), k.valeur);
    }
    // A minus sign survives on a written zero and on a value too small for a double, but a lone
    // "-" holds no number and gives plain 0.
    EXPECT_TRUE(std::signbit(Lit_Nombre("-0")));
    EXPECT_TRUE(std::signbit(Lit_Nombre("-1e-400")));
    EXPECT_FALSE(std::signbit(Lit_Nombre("-")));
}

TEST(Lit_Nombre, DepassementHorsDesDoubles) {
    // 1.8e308 lies just above the largest double, which the table of Formes reads without failure.
    // The 400 nines overflow with no exponent at all, and the last text has an exponent too long
    // for an integer type.
    for (const std::string& texte :
         std::vector<std::string>{"1e400", "-1e400", "1.8e308", "1D309", std::string(400, '9'),
                                  std::string("1e99999999999999999999")}) {
        SCOPED_TRACE(texte);
        try {
            Lit_Nombre(texte);
            ADD_FAILURE() << "no failure";
        } catch (const Echec& e) {
            EXPECT_EQ(e.Numero, 6);
            EXPECT_EQ(e.Description(), "Dépassement de capacité");
        }
    }
}

TEST(Lit_Nombre, PointQuelQueSoitLeLocale) {
    const char* avant = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string that avant points
    // to.
    const std::string ancien = avant ? avant : "C";
    // A null return leaves the locale as it was, so the skip has nothing to put back.
    if (std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    }
    // In this locale the decimal sign is a comma: a reading that followed it, as strtod does,
    // would stop at the point and give 1.
    EXPECT_EQ(Lit_Nombre("1.5"), 1.5);
    EXPECT_EQ(Lit_Nombre("1,5"), 1);
    EXPECT_EQ(Lit_Nombre("2.5e-1"), 0.25);
    // Just above 1 + 2^-53, the halfway point, by its last digit: it must round up here too.
    EXPECT_EQ(Lit_Nombre("1.00000000000000011102230246251565404236316680908203126"), 1.0000000000000002);
    // The locale belongs to the whole process. The checks above are EXPECT, which go on after a
    // mismatch, so this line is still reached and later tests find the former locale.
    std::setlocale(LC_ALL, ancien.c_str());
}

// Random texts built from the characters a number can hold, and a few others, against the
// literal reading.
TEST(Lit_Nombre, CommeLaLectureLitterale) {
    // A fixed seed gives the same texts on each run, so a failing one comes back.
    std::mt19937 alea(2024);
    // Digits take 40 of the 56 places, so numbers of some length form between the signs, points,
    // exponent letters and blanks.
    const std::string alphabet = "0123456789012345678901234567890123456789..--++eEdD  \t\n,x";
    for (int essai = 0; essai < 200000; ++essai) {
        std::string texte;
        const int longueur = static_cast<int>(alea() % 24);
        for (int i = 0; i < longueur; ++i) {
            texte += alphabet[alea() % alphabet.size()];
        }
        SCOPED_TRACE(texte);
        // Both values stay 0 when both readings fail, so the comparison of bits then passes and
        // the agreement of the two flags decides.
        double reel = 0;
        double attendu = 0;
        bool echec_reel = false;
        bool echec_attendu = false;
        try {
            reel = Lit_Nombre(texte);
        } catch (const Echec&) {
            echec_reel = true;
        }
        try {
            attendu = Nombre_Reference(texte);
        } catch (const Echec&) {
            echec_attendu = true;
        }
        ASSERT_EQ(echec_reel, echec_attendu);
        ASSERT_TRUE(Memes_Bits(reel, attendu)) << reel << " instead of " << attendu;
    }
}

// Numbers as files write them, with every digit count and exponent: the fast reading must give
// the correctly rounded value.
TEST(Lit_Nombre, FormesDesFichiersExactes) {
    std::mt19937_64 alea(7);
    for (int essai = 0; essai < 200000; ++essai) {
        std::string texte = (alea() % 2) ? "-" : "";
        // Up to 9 digits before the point and 11 after it: 20 digits can exceed what a double or a
        // 64-bit integer holds exactly. Both counts can also be 0, which leaves a text without
        // digits.
        const int entiers = static_cast<int>(alea() % 10);
        const int decimales = static_cast<int>(alea() % 12);
        for (int i = 0; i < entiers; ++i) {
            texte += static_cast<char>('0' + alea() % 10);
        }
        if (decimales > 0 || alea() % 2) {
            texte += '.';
        }
        for (int i = 0; i < decimales; ++i) {
            texte += static_cast<char>('0' + alea() % 10);
        }
        if (alea() % 2) {
            texte += 'e';
            // The cast comes before the subtraction because alea() is unsigned: 5 - 30 would wrap
            // to a huge number. The exponent runs from -30 to 29.
            texte += std::to_string(static_cast<int>(alea() % 60) - 30);
        }
        SCOPED_TRACE(texte);
        // No overflow to catch: the values stay below 1e9 times 1e29, that is 1e38.
        ASSERT_TRUE(Memes_Bits(Lit_Nombre(texte), Nombre_Reference(texte)));
    }
}

TEST(Lire_Coordonnees, Triplets) {
    const struct {
        const char* ligne;
        Point3D attendu;
    } cas[] = {
        {"vertex 1 2 3", {1, 2, 3}},
        {"  vertex   1   2   3   ", {1, 2, 3}},
        {"vertex\t1\t2\t3", {1, 2, 3}},
        {"vertex 1 2", {1, 0, 0}}, // the second number is taken only when a blank follows it
        {"vertex 1 2 ", {1, 2, 0}},
        {"vertex 1", {0, 0, 0}},
        {"vertex", {0, 0, 0}},
        {"vertex 1 2 3 4", {1, 2, 34}}, // Z is read from all that remains
        {"vertex 1,5 2 3", {1, 2, 3}},
        {"vertex 1.5e+002 1.5D2 -2.5d-1", {150, 150, -0.25}},
        {"facet normal 3 0 4", {3, 0, 4}},
        {"normal 3 0 4 extra", {3, 0, 4}},
        {"xvertex 9 9 9", {9, 9, 9}},
        {"vertex 1 2 3 x 4 5 6", {4, 5, 6}}, // after the last letter x
        {"vertex 1.5 l 2 3", {1.5, 0, 23}},  // Z is read from "2 3", blanks skipped
        {"vertex\n1 2 3", {1, 2, 3}},        // a lone LF is not a blank: X is read from "\n1"
        {"vertex 1\n2 3 4", {12, 3, 4}},
        {"normal 1 2 3 vertex 4 5 6", {4, 5, 6}}, // the vertex triple is cut from what the normal left
        {"vertex 4 5 6 normal 1 2 3", {0, 0, 0}}, // what the normal left holds no x: nothing to read
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.ligne);
        // No expected triple holds -9, so a coordinate left unwritten shows: "vertex 1" must set
        // all three to 0.
        Point3D P{-9, -9, -9};
        Lire_Coordonnees(k.ligne, P);
        EXPECT_EQ(P, k.attendu);
    }
    // A line with neither word leaves P as it was, and the capital in "Vertex" keeps it from
    // matching.
    Point3D P{7, 8, 9};
    Lire_Coordonnees("endloop 1 2 3", P);
    EXPECT_EQ(P, (Point3D{7, 8, 9}));
    Lire_Coordonnees("Vertex 1 2 3", P);
    EXPECT_EQ(P, (Point3D{7, 8, 9}));
}

TEST(Lire_Coordonnees, LigneTropLongue) {
    Point3D P{7, 8, 9};
    Lire_Coordonnees(std::string(40000, ' '), P); // neither word: not cut, no failure
    EXPECT_EQ(P, (Point3D{7, 8, 9}));
    EXPECT_THROW(Lire_Coordonnees(std::string("vertex 1 2 3").append(40000, ' '), P), Echec);
    // The 12 characters of text and 32755 blanks make 32767, a length still read; the vertex line
    // of 32768 in Fins_Unix fails.
    Lire_Coordonnees(std::string("vertex 1 2 3").append(32767 - 12, ' '), P);
    EXPECT_EQ(P, (Point3D{1, 2, 3}));
}

} // namespace
