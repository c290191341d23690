#pragma once
// Binary STL: recognising a binary file from its size and a few bytes, and reading its facets into
// the same Geometrie, with the same array bounds, as the ASCII reader leaves.
//
// Layout: an 80-byte header, the facet count as a little-endian 32-bit integer at offset 80, then
// 50 bytes per facet: the normal and the three vertices as little-endian 32-bit floats (12 of
// them), and a 2-byte attribute that is ignored.

#include "model/Fenetre_Modele.h"
#include "model/Maillage.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the size and the first bytes say about a file.
struct Examen_STL {
    bool Binaire = false;         // to be read by the binary reader
    std::uint64_t Taille = 0;     // file size in bytes
    std::uint32_t Annoncees = 0;  // facet count at offset 80 (0 when the file is shorter)
    bool Taille_Conforme = false; // size is exactly 84 + 50 x Annoncees
};

// Looks at the file without reading it: its size (fstat) and at most its first 64 KiB.
// A file is binary when it holds a NUL byte after the 80-byte header (ASCII STL text never does)
// and either its size is exactly 84 + 50 x count, or no "facet normal" occurs in the bytes looked
// at: then it is a damaged binary file, which the binary reader reports. Any other file, and a file
// that cannot be opened or is not a regular file, is left to the ASCII reader (Binaire false).
Examen_STL Examine_STL(std::string_view chemin);

// The solid's name held in an 80-byte header: its text up to the first NUL, blanks, tabs, CR and
// LF trimmed at both ends.
std::string Nom_Entete_Binaire(std::string_view entete);

// The binary branch of Charger_STL. When the file is binary STL, reads its facets into G from its
// current count on, widening the bounding box with every vertex, prints the two last progress
// lines, fits the view and returns true. Failures pass to the caller: a truncated file, a size
// that does not match the count, a non-finite value, too many facets, a read error, memory
// exhausted; G then holds the facets read before, with the bounds a load of that many leaves, and
// `nom` the name once the header was read. Returns false, having changed nothing, for any other
// file (one that cannot be opened included: the ASCII reader reports it).
bool Charger_Si_Binaire(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre, std::string& nom);
