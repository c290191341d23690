#pragma once
// Writes an indexed mesh as ASCII STL text: numbers in the form -1.234567e+01 with "." whatever the
// locale, each facet's unit normal from its winding, CR LF line ends unless LF alone is asked for.

#include "tools/genere/Formes.h"

#include <cstdio>
#include <string_view>

// Writes the whole text to `sortie`. False when a write failed (errno tells why).
bool Ecrit_STL(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom, bool lf_seul);

// Writes the mesh as binary STL: an 80-byte header holding the name (cut at 80 bytes, NUL-padded),
// the facet count, then per facet the unit normal and the three vertices as little-endian 32-bit
// floats and a zero attribute. False when a write failed (errno tells why).
bool Ecrit_STL_Binaire(std::FILE* sortie, const Maillage_Indexe& m, std::string_view nom);
