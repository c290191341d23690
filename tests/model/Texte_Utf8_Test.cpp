// The text decoder of the window and nubrik-info: which bytes are UTF-8, each branch of the check
// (lengths, overlong forms, surrogates, values beyond U+10FFFF, cut sequences), and the
// Windows-1252 reading of the others.

#include "model/Texte_Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Octets(std::initializer_list<unsigned> valeurs) {
    std::string s;
    for (const unsigned v : valeurs) {
        s += static_cast<char>(v);
    }
    return s;
}

TEST(Texte_Utf8, ValiditeDeChaqueBranche) {
    struct Cas {
        const char* Quoi;
        std::string Octets;
        bool Valide;
    };
    const Cas cas[] = {
        {"empty", "", true},
        {"ASCII with NUL and controls", std::string("a\0\x01\x7f", 4), true},
        {"two bytes, lowest and highest", Octets({0xC2, 0x80, 0xDF, 0xBF}), true},
        {"three bytes, lowest and highest", Octets({0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}), true},
        {"four bytes, lowest and highest", Octets({0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF}), true},
        {"noncharacter U+FFFE", Octets({0xEF, 0xBF, 0xBE}), true},
        {"last code point before the surrogates", Octets({0xED, 0x9F, 0xBF}), true},
        {"first code point after the surrogates", Octets({0xEE, 0x80, 0x80}), true},
        // Overlong forms: a lead that can only start one (C0, C1), and minimal values written long.
        {"overlong lead C0", Octets({0xC0, 0x80}), false},
        {"overlong lead C1", Octets({0xC1, 0xBF}), false},
        {"overlong three bytes", Octets({0xE0, 0x9F, 0xBF}), false},
        {"overlong four bytes", Octets({0xF0, 0x8F, 0xBF, 0xBF}), false},
        // Surrogates are UTF-16's own, never a code point of UTF-8.
        {"first surrogate", Octets({0xED, 0xA0, 0x80}), false},
        {"last surrogate", Octets({0xED, 0xBF, 0xBF}), false},
        // Beyond U+10FFFF: a valid lead with too large a value, and the leads that cannot start one.
        {"U+110000", Octets({0xF4, 0x90, 0x80, 0x80}), false},
        {"lead F5", Octets({0xF5, 0x80, 0x80, 0x80}), false},
        {"lead FF", Octets({0xFF}), false},
        {"continuation byte first", Octets({0x80}), false},
        {"sequence cut at the end", Octets({'a', 0xE2, 0x82}), false},
        {"sequence cut by ASCII", Octets({0xE2, 'a', 0xAC}), false},
        {"sequence cut by a lead", Octets({0xC3, 0xC3, 0xA9}), false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Est_Utf8_Valide(c.Octets), c.Valide) << c.Quoi;
        // Valid UTF-8 is left exactly as it is.
        if (c.Valide) {
            EXPECT_EQ(En_Utf8(c.Octets), c.Octets) << c.Quoi;
        }
    }
}

TEST(Texte_Utf8, LesAutresOctetsSontLusEnWindows1252) {
    struct Cas {
        const char* Quoi;
        std::string Octets;
        std::string Utf8;
    };
    const Cas cas[] = {
        {"Latin-1 letters", "caf\xe9 cr\xe8me", "caf\u00e9 cr\u00e8me"},
        {"the signs of 0x80 to 0x9F", "\x80\x93x\x94\x9c\x9f", "\u20ac\u201cx\u201d\u0153\u0178"},
        {"unassigned codes keep their C1 code points", "\x81\x8d\x8f\x90\x9d\xe9",
         "\u0081\u008d\u008f\u0090\u009d\u00e9"},
        {"0xA0 and 0xFF", "\xa0\xff", "\u00a0\u00ff"},
        {"a surrogate's bytes", Octets({0xED, 0xA0, 0x80}), "\u00ed\u00a0\u20ac"},
        {"an overlong NUL", Octets({0xC0, 0x80}), "\u00c0\u20ac"},
        // One invalid sequence makes the whole text Windows-1252, valid sequences included.
        {"mixed",
         "pi\xc3\xa8"
         "ce \xe9",
         "pi\u00c3\u00a8ce \u00e9"},
    };
    for (const Cas& c : cas) {
        ASSERT_FALSE(Est_Utf8_Valide(c.Octets)) << c.Quoi;
        const std::string sortie = En_Utf8(c.Octets);
        EXPECT_EQ(sortie, c.Utf8) << c.Quoi;
        EXPECT_TRUE(Est_Utf8_Valide(sortie)) << c.Quoi;
    }
}

} // namespace
