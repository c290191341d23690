#include "model/Texte_Utf8.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the five it leaves unassigned keep their
// C1 control code points. Bytes 0xA0 to 0xFF are Latin-1.
constexpr char32_t Cp1252_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void Ajoute_Utf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

bool Est_Utf8_Valide(std::string_view octets) {
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto o = static_cast<std::uint8_t>(octets[i]);
        std::size_t suite;
        char32_t c;
        if (o < 0x80) {
            ++i;
            continue;
        } else if (o >= 0xC2 && o <= 0xDF) {
            suite = 1, c = o & 0x1F;
        } else if (o >= 0xE0 && o <= 0xEF) {
            suite = 2, c = o & 0x0F;
        } else if (o >= 0xF0 && o <= 0xF4) {
            suite = 3, c = o & 0x07;
        } else {
            return false; // a continuation byte first, an overlong lead (C0, C1) or beyond F4
        }
        if (octets.size() - i <= suite) {
            return false;
        }
        for (std::size_t k = 1; k <= suite; ++k) {
            const auto s = static_cast<std::uint8_t>(octets[i + k]);
            if ((s & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (s & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        const char32_t minimum = suite == 1 ? 0x80 : suite == 2 ? 0x800 : 0x10000;
        if (c < minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        i += suite + 1;
    }
    return true;
}

std::string En_Utf8(std::string_view octets) {
    if (Est_Utf8_Valide(octets)) {
        return std::string(octets);
    }
    std::string sortie;
    sortie.reserve(octets.size() * 2);
    for (char ch : octets) {
        const auto o = static_cast<std::uint8_t>(ch);
        Ajoute_Utf8(sortie, o >= 0x80 && o <= 0x9F ? Cp1252_80_9F[o - 0x80] : char32_t{o});
    }
    return sortie;
}
