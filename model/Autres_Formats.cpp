#include "model/Autres_Formats.h"

#include <cstddef>

namespace {

struct Signature {
    std::string_view octets; // at offset 0
    std::string_view format;
};

using namespace std::string_view_literals;

// Signatures of four bytes or more, or shorter ones that no text starts with.
constexpr Signature Signatures[] = {
    {"\x89PNG\r\n\x1a\n"sv, "une image PNG"},
    {"\xff\xd8\xff"sv, "une image JPEG"},
    {"GIF87a"sv, "une image GIF"},
    {"GIF89a"sv, "une image GIF"},
    {"II*\0"sv, "une image TIFF"},
    {"MM\0*"sv, "une image TIFF"},
    {"PK\x03\x04"sv, "une archive ZIP"},
    {"PK\x05\x06"sv, "une archive ZIP"},
    {"PK\x07\x08"sv, "une archive ZIP"},
    {"7z\xbc\xaf\x27\x1c"sv, "une archive 7z"},
    {"Rar!\x1a\x07"sv, "une archive RAR"},
    {"\x1f\x8b\x08"sv, "un fichier compressé gzip"},
    {"\xfd"
     "7zXZ\0"sv,
     "un fichier compressé xz"},
    {"\x28\xb5\x2f\xfd"sv, "un fichier compressé zstd"},
    {"%PDF-"sv, "un document PDF"},
    {"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"sv, "un document Office"},
    {"\x7f"
     "ELF"sv,
     "un programme ELF"},
    {"ply\n"sv, "un maillage PLY"},
    {"ply\r\n"sv, "un maillage PLY"},
    {"Kaydara FBX Binary  \0"sv, "un maillage FBX"},
};

std::uint32_t Entier_LE(std::string_view o, std::size_t i) {
    return std::uint32_t{static_cast<unsigned char>(o[i])} |
           std::uint32_t{static_cast<unsigned char>(o[i + 1])} << 8 |
           std::uint32_t{static_cast<unsigned char>(o[i + 2])} << 16 |
           std::uint32_t{static_cast<unsigned char>(o[i + 3])} << 24;
}

// Signatures with a field that must agree: a BMP's size, a glTF's version, a bzip2 block size,
// a WebP's RIFF form.
std::string_view Signature_A_Champ(std::string_view o, std::uint64_t taille) {
    if (o.size() >= 10 && o.starts_with("BM") && Entier_LE(o, 2) == taille && Entier_LE(o, 6) == 0) {
        return "une image BMP";
    }
    if (o.size() >= 12 && o.starts_with("RIFF") && o.substr(8, 4) == "WEBP") {
        return "une image WebP";
    }
    if (o.size() >= 8 && o.starts_with("glTF") && (Entier_LE(o, 4) == 1 || Entier_LE(o, 4) == 2)) {
        return "un maillage glTF";
    }
    if (o.size() >= 10 && o.starts_with("BZh") && o[3] >= '1' && o[3] <= '9' && o.substr(4, 6) == "1AY&SY") {
        return "un fichier compressé bzip2";
    }
    return {};
}

// Text in UTF-16 or UTF-32 of the given unit size, most significant byte last (petit) or first,
// after its byte order mark, if any: no unit is NUL (text holds none), and, without a mark, at
// least three units in four are a Latin character (one nonzero low byte, the others zero), as in
// any text of Latin script. A binary STL never looks so: its facets' attribute bytes, its zero
// coordinates and the zero bytes of its header are NUL units.
bool Texte_Unicode(std::string_view o, std::size_t unite, bool petit, bool marque) {
    const std::size_t unites = o.size() / unite;
    if (unites < (marque ? 1 : 4)) {
        return false;
    }
    std::size_t latins = 0;
    for (std::size_t u = 0; u < unites; ++u) {
        const std::string_view c = o.substr(u * unite, unite);
        const std::size_t bas = petit ? 0 : unite - 1;
        bool hauts_nuls = true;
        for (std::size_t k = 0; k < unite; ++k) {
            hauts_nuls = hauts_nuls && (k == bas || c[k] == '\0');
        }
        if (hauts_nuls && c[bas] == '\0') {
            return false;
        }
        latins += hauts_nuls ? 1 : 0;
    }
    return marque || 4 * latins >= 3 * unites;
}

std::string_view Texte_Utf16_Utf32(std::string_view o) {
    if (o.starts_with("\xff\xfe\0\0"sv)) {
        return Texte_Unicode(o.substr(4), 4, true, true) ? "un texte en UTF-32" : std::string_view();
    }
    if (o.starts_with("\0\0\xfe\xff"sv)) {
        return Texte_Unicode(o.substr(4), 4, false, true) ? "un texte en UTF-32" : std::string_view();
    }
    if (o.starts_with("\xff\xfe"sv)) {
        return Texte_Unicode(o.substr(2), 2, true, true) ? "un texte en UTF-16" : std::string_view();
    }
    if (o.starts_with("\xfe\xff"sv)) {
        return Texte_Unicode(o.substr(2), 2, false, true) ? "un texte en UTF-16" : std::string_view();
    }
    for (const bool petit : {true, false}) {
        if (Texte_Unicode(o, 4, petit, false)) {
            return "un texte en UTF-32";
        }
        if (Texte_Unicode(o, 2, petit, false)) {
            return "un texte en UTF-16";
        }
    }
    return {};
}

} // namespace

std::string_view Autre_Format(std::string_view debut, std::uint64_t taille) {
    for (const Signature& s : Signatures) {
        if (debut.starts_with(s.octets)) {
            return s.format;
        }
    }
    const std::string_view format = Signature_A_Champ(debut, taille);
    return !format.empty() ? format : Texte_Utf16_Utf32(debut);
}
