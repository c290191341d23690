#pragma once
// Which reader a file goes to, from its size and a few of its first bytes.
//
// Binary STL layout: an 80-byte header, the facet count as a little-endian 32-bit integer at
// offset 80, then 50 bytes per facet: the normal and the three vertices as little-endian 32-bit
// floats (12 of them), and a 2-byte attribute that is ignored.

#include "model/Lecture_Rapide/Fichier_Lecture.h"

#include <cstdint>
#include <string_view>

namespace Format_Binaire {
constexpr std::uint64_t Taille_Entete = 80;
constexpr std::uint64_t Debut_Facettes = 84;
constexpr std::uint64_t Taille_Facette = 50;
} // namespace Format_Binaire

// What the size and the first bytes say about a file.
struct Examen_STL {
    bool Binaire = false;         // to be read by the binary reader
    std::uint64_t Taille = 0;     // file size in bytes
    std::uint32_t Annoncees = 0;  // facet count at offset 80 (0 when the file is shorter)
    bool Taille_Conforme = false; // size is exactly 84 + 50 x Annoncees
    // Not STL at all: what the first bytes show the file to be ("une image PNG"); empty otherwise.
    std::string_view Autre_Format;
};

// Looks at the opened file without reading it: its size and at most its first 64 KiB.
// A file is binary when it holds a NUL byte after the 80-byte header (ASCII STL text never does)
// and either its size is exactly 84 + 50 x count, or no "facet normal" occurs in the bytes looked
// at: then it is a damaged binary file, which the binary reader reports. Any other file is left to
// the ASCII reader (Binaire false).
// A file is not STL at all (Autre_Format, Binaire false) when its first bytes are those of another
// format (Autres_Formats.h), its size is not that of a binary STL of its count, no "facet normal"
// occurs in the bytes looked at, and either the binary reader would have taken it or all of it was
// looked at. Such a file would only have given a failure box, after junk facets when read as binary:
// no file that loads today is refused.
Examen_STL Examine_Fichier(const Fichier_Lecture& fichier);

// The same for the file at a path; a file that cannot be opened or is not a regular file is left
// to the ASCII reader, which reports it.
Examen_STL Examine_STL(std::string_view chemin);
