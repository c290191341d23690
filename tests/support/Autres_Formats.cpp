/*
 * Builds, byte by byte and in memory, small samples of formats other than a plain ASCII facet
 * file: PNG, ZIP, gzip, PDF, and text in UTF-16 and UTF-32. The checksum and integer helpers feed
 * the container builders; PNG and gzip both wrap uncompressed deflate blocks, while ZIP stores its
 * entry raw. The final function gathers the samples, each with a file name and a French
 * description of its format.
 */
#include "tests/support/Autres_Formats.h"

#include <algorithm>
#include <cstdint>

namespace {

// Bitwise CRC-32, low bit first, in the form that PNG, ZIP and gzip all share.
std::uint32_t Crc32(const std::string& octets) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        // Without the cast, a negative char would sign-extend and flip the upper 24 bits of the
        // CRC.
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            // The subtraction yields all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string Entier_BE(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// At most 4 for octets: a fifth byte would shift a 32-bit value by 32, which is undefined.
std::string Entier_LE(std::uint32_t v, int octets) {
    std::string s;
    for (int k = 0; k < octets; ++k) {
        s += static_cast<char>(v >> (8 * k));
    }
    return s;
}

// Deflate data of stored blocks (at most 65535 bytes each).
std::string Deflate_Stocke(const std::string& donnees) {
    std::string s;
    std::size_t debut = 0;
    // The body runs once even for empty data, giving the mandatory final block 01 00 00 FF FF.
    // With 65536 bytes it runs twice, for blocks of 65535 and 1.
    do {
        const std::size_t n = std::min<std::size_t>(65535, donnees.size() - debut);
        const bool dernier = debut + n == donnees.size();
        s += static_cast<char>(dernier ? 1 : 0);
        // A stored block gives its length, then that length's ones' complement, both
        // little-endian.
        s += Entier_LE(static_cast<std::uint32_t>(n), 2) +
             Entier_LE(static_cast<std::uint32_t>(~n & 0xFFFF), 2);
        s += donnees.substr(debut, n);
        debut += n;
    } while (debut < donnees.size());
    return s;
}

// The CRC covers the type and the data but not the length in front.
std::string Morceau_PNG(const std::string& type, const std::string& donnees) {
    return Entier_BE(static_cast<std::uint32_t>(donnees.size())) + type + donnees +
           Entier_BE(Crc32(type + donnees));
}

} // namespace

const std::string Facette_Ascii =
    "solid un\r\n facet normal 0 0 1\r\n  outer loop\r\n   vertex 0 0 0\r\n"
    "   vertex 1 0 0\r\n   vertex 0 1 0\r\n  endloop\r\n endfacet\r\nendsolid un\r\n";

// Each row takes 1 + 3 * cote bytes, so a side of 8 gives 8 rows of 25, 200 bytes before wrapping.
std::string Image_PNG(int cote) {
    std::string pixels;
    for (int y = 0; y < cote; ++y) {
        pixels += '\0'; // no filter
        for (int x = 0; x < 3 * cote; ++x) {
            pixels += static_cast<char>((x * 7 + y * 13) % 256);
        }
    }
    // zlib: its header, the deflate data and the Adler-32 of the pixels.
    std::uint32_t a = 1, b = 0;
    for (const char c : pixels) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // checksum.
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    const std::string zlib = "\x78\x01" + Deflate_Stocke(pixels) + Entier_BE(b << 16 | a);
    // Eight bits per channel, RGB; the explicit length 5 keeps the zero bytes, where a plain
    // literal would stop.
    const std::string entete = Entier_BE(static_cast<std::uint32_t>(cote)) +
                               Entier_BE(static_cast<std::uint32_t>(cote)) + std::string("\x08\x02\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + Morceau_PNG("IHDR", entete) + Morceau_PNG("IDAT", zlib) +
           Morceau_PNG("IEND", "");
}

std::string Archive_ZIP(const std::string& nom, const std::string& contenu) {
    const std::uint32_t crc = Crc32(contenu);
    const auto taille = static_cast<std::uint32_t>(contenu.size());
    const auto longueur_nom = static_cast<std::uint32_t>(nom.size());
    // Version 1.0, no flag, stored, no date; the sizes and the name's length.
    const std::string champs = Entier_LE(10, 2) + Entier_LE(0, 2) + Entier_LE(0, 2) + Entier_LE(0, 4) +
                               Entier_LE(crc, 4) + Entier_LE(taille, 4) + Entier_LE(taille, 4) +
                               Entier_LE(longueur_nom, 2) + Entier_LE(0, 2);
    const std::string local = "PK\x03\x04" + champs + nom + contenu;
    // Reuses the 26 bytes of the local header; the last zero before the name is the entry's
    // offset, as it opens the archive.
    const std::string central = "PK\x01\x02" + Entier_LE(10, 2) + champs + Entier_LE(0, 2) + Entier_LE(0, 2) +
                                Entier_LE(0, 2) + Entier_LE(0, 4) + Entier_LE(0, 4) + nom;
    // One entry in all; the directory starts right after the local part, hence local.size() as its
    // offset.
    const std::string fin = "PK\x05\x06" + Entier_LE(0, 2) + Entier_LE(0, 2) + Entier_LE(1, 2) +
                            Entier_LE(1, 2) + Entier_LE(static_cast<std::uint32_t>(central.size()), 4) +
                            Entier_LE(static_cast<std::uint32_t>(local.size()), 4) + Entier_LE(0, 2);
    return local + central + fin;
}

std::string Fichier_Gzip(const std::string& contenu) {
    return std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10) + Deflate_Stocke(contenu) +
           Entier_LE(Crc32(contenu), 4) + Entier_LE(static_cast<std::uint32_t>(contenu.size()), 4);
}

// Widens each byte to one unit, so the text must be ASCII: 's' in two bytes is 73 00
// little-endian, 00 73 big-endian.
std::string En_Unicode(const std::string& texte, int octets_par_unite, bool petit_boutiste, bool marque) {
    const auto unite = [&](std::uint32_t c) {
        std::string u = Entier_LE(c, octets_par_unite);
        return petit_boutiste ? u : std::string(u.rbegin(), u.rend());
    };
    std::string s = marque ? unite(0xFEFF) : "";
    for (const char c : texte) {
        s += unite(static_cast<unsigned char>(c));
    }
    return s;
}

std::vector<Fichier_Autre> Fichiers_Autres_Formats() {
    const std::string pdf =
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    return {
        {"image.png", Image_PNG(8), "une image PNG"},
        {"petite_image.png", Image_PNG(1), "une image PNG"},
        {"archive.zip", Archive_ZIP("lisez-moi.txt", "Une pièce.\r\n"), "une archive ZIP"},
        {"texte.gz", Fichier_Gzip(std::string(120, 'x')), "un fichier compressé gzip"},
        {"document.pdf", pdf, "un document PDF"},
        {"utf16le_bom.stl", En_Unicode(Facette_Ascii, 2, true, true), "un texte en UTF-16"},
        {"utf16le.stl", En_Unicode(Facette_Ascii, 2, true, false), "un texte en UTF-16"},
        {"utf16be_bom.stl", En_Unicode(Facette_Ascii, 2, false, true), "un texte en UTF-16"},
        {"utf16be.stl", En_Unicode(Facette_Ascii, 2, false, false), "un texte en UTF-16"},
        {"utf16_court.stl", En_Unicode("solid un\r\n", 2, true, false), "un texte en UTF-16"},
        {"utf32le_bom.stl", En_Unicode(Facette_Ascii, 4, true, true), "un texte en UTF-32"},
        {"utf32be.stl", En_Unicode(Facette_Ascii, 4, false, false), "un texte en UTF-32"},
    };
}
