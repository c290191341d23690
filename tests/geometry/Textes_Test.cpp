/*
 * Checks the four operations that cut a text before or after the first or last occurrence of a
 * separator. They share one table, then are tested for returning views and for their 16-bit length
 * limit.
 */
#include "Echec_Attendu.h"
#include "geometry/Fonction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing separator gives four empty results, so Avant_Premier returns the same for "abc" as for
// ";abc".
TEST(Coupes, TableDesCas) {
    const struct {
        std::string T, S, avant_premier, apres_premier, avant_dernier, apres_dernier;
    } cas[] = {
        {"a;b;c", ";", "a", "b;c", "a;b", "c"},
        {";abc", ";", "", "abc", "", "abc"},
        {"abc;", ";", "abc", "", "abc", ""},
        {"abc", ";", "", "", "", ""},
        {"", ";", "", "", "", ""},
        {"a  b", " ", "a", " b", "a ", "b"}, // repeated separators are not merged
        {"aXb", "x", "", "", "", ""},        // case-sensitive
        {"a;;b", ";;", "", "", "", ""},      // only a one-character separator can match
        {"a;b", "", "", "", "", ""},
        {"1\x93 2\x94", "\x94", "1\x93 2", "", "1\x93 2", ""}, // bytes above 127 are characters too
    };
    for (const auto& c : cas) {
        SCOPED_TRACE("T = \"" + c.T + "\", S = \"" + c.S + "\"");
        EXPECT_EQ(Avant_Premier(c.T, c.S), c.avant_premier);
        EXPECT_EQ(Apres_Premier(c.T, c.S), c.apres_premier);
        EXPECT_EQ(Avant_Dernier(c.T, c.S), c.avant_dernier);
        EXPECT_EQ(Apres_Dernier(c.T, c.S), c.apres_dernier);
    }
}

TEST(Coupes, RendentUneVueDansLeTexte) {
    const std::string T = "solid  ma piece";
    const std::string_view apres = Apres_Premier(T, " ");
    // Equal addresses prove that nothing was copied: the first space is at index 5, so the view
    // starts at 6 and is valid only while T lives.
    EXPECT_EQ(apres.data(), T.data() + 6);
    EXPECT_EQ(apres, " ma piece");
}

TEST(Coupes, TexteDePlusDe32767CaracteresEnDepassement) {
    // 32768 characters in all, one past the limit. Even a forward search that could stop at once
    // must fail.
    const std::string long_texte = ";" + std::string(32767, 'a'); // the separator stands first
    using Coupe = std::string_view (*)(std::string_view, std::string_view);
    for (Coupe coupe : {&Avant_Premier, &Apres_Premier, &Avant_Dernier, &Apres_Dernier}) {
        EXPECT_EQ(Numero_Echec([&] { coupe(long_texte, ";"); }), Numero(Code_Echec::Depassement));
    }
    // 32767 characters scanned to their end without a match: no failure.
    const std::string limite(32767, 'a');
    for (Coupe coupe : {&Avant_Premier, &Apres_Premier, &Avant_Dernier, &Apres_Dernier}) {
        EXPECT_EQ(coupe(limite, ";"), "");
    }
    // The separator is character 32767, the last position allowed. The temporary text lives until
    // the comparison ends, so the view stays valid.
    EXPECT_EQ(Apres_Dernier(limite.substr(1) + ";", ";"), "");
    EXPECT_EQ(Avant_Dernier(limite.substr(1) + ";", ";").size(), 32766U);
}

} // namespace
