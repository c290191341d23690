#include "Echec_Attendu.h"
#include "geometry/Fonction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Extrait_Champ, TableDesCas) {
    const struct {
        std::string T;
        std::int16_t N;
        std::string S, champ;
    } cas[] = {
        {"a;b;c", 1, ";", "a"},
        {"a;b;c", 2, ";", "b"},
        {"a;b;c", 3, ";", "c"},
        {"a;b;c", 4, ";", ""},
        {"a;b;c", 0, ";", ""},
        {"a;b;c;", 3, ";", "c"},
        {"a;b;c;", 4, ";", ""}, // the empty field after a trailing delimiter
        {"abc", 1, ";", "abc"},
        {"abc", 2, ";", ""},
        {"", 1, ";", ""},
        {"", 3, ";", ""},
        {";a", 1, ";", ""},
        {";a", 2, ";", "a"},
        {"a;;b", 2, ";", ""},
        {" a ; b ", 2, ";", " b "}, // nothing is trimmed
        {"a;\"x;y\";c", 2, ";", "\"x;y\""},
        {"a;\"x;y\";c", 3, ";", "c"},
        {"a;\x93x;y\x94;c", 2, ";", "\x93x;y\x94"}, // the curly quotes of code page 1252
        {"a;\"x;y\x94;c", 2, ";", "\"x;y\x94"},     // any quote closes what any other opened
        {"a;\"b;", 2, ";", ""},                     // last character a delimiter inside quotes
        {"a;\"b;", 1, ";", "a"},
        {"a\"b\"c", 1, "\"", "a\"b"}, // a quote delimits only where it closes a quoted stretch
        {"a\"b\"c", 2, "\"", "c"},
        {"a;b", 1, "", "a;b"},
        {"a;b", 2, "", ""},
        {"a;;b", 1, ";;", "a;;b"},
        {"a;b", 1, "B", "a;b"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE("T = \"" + c.T + "\", N = " + std::to_string(c.N) + ", S = \"" + c.S + "\"");
        EXPECT_EQ(Extrait_Champ(c.T, c.N, c.S), c.champ);
    }
}

TEST(Extrait_Champ, LaTableDesPositionsGrandit) {
    // The fields are built by appending: GCC 12 at -O3 sees a false overlap (-Wrestrict) in
    // the inlined insert of `"f" + std::to_string(n)`.
    const auto champ = [](int n) { return std::string("f").append(std::to_string(n)); };
    std::string T;
    for (int i = 1; i <= 26; ++i) {
        T.append(i > 1 ? ";" : "").append(champ(i));
    }
    for (std::int16_t n = 1; n <= 26; ++n) {
        EXPECT_EQ(Extrait_Champ(T, n, ";"), champ(n));
    }
    EXPECT_EQ(Extrait_Champ(T, 27, ";"), "");
}

TEST(Extrait_Champ, LimitesSeize_Bits) {
    // 32759 delimiters: the table reaches its largest 16-bit bound, 32760.
    const std::string beaucoup = std::string(32759, ';') + "x";
    EXPECT_EQ(Extrait_Champ(beaucoup, 32760, ";"), "x");
    EXPECT_EQ(Extrait_Champ(beaucoup, 32759, ";"), "");
    // The 32760th delimiter would grow the table past 32767.
    EXPECT_EQ(Numero_Echec([] { Extrait_Champ(std::string(32760, ';'), 1, ";"); }),
              Numero(Code_Echec::Depassement));
    // A text of exactly 32767 characters is handled; one more is an overflow.
    EXPECT_EQ(Extrait_Champ(std::string(32766, 'a') + ";", 1, ";"), std::string(32766, 'a'));
    EXPECT_EQ(Numero_Echec([] { Extrait_Champ(std::string(32768, 'a'), 1, ";"); }),
              Numero(Code_Echec::Depassement));
}

TEST(Extrait_Champ, NumeroNegatifHorsDeLaTable) {
    EXPECT_EQ(Numero_Echec([] { Extrait_Champ("a;b", -1, ";"); }), Numero(Code_Echec::Indice));
    EXPECT_EQ(Extrait_Champ("", -1, ";"), ""); // the empty text is tested first
}

} // namespace
