#pragma once
// Binary STL: reading the facets of a file that the examination found binary into the same
// Geometrie, with the same array bounds, as the ASCII reader leaves (layout in Examen_STL.h).

#include "model/Examen_STL.h"
#include "model/Lecture_Rapide/Fichier_Lecture.h"
#include "model/Maillage.h"
#include "model/STL_Binaire_Parallele.h"

#include <string>
#include <string_view>

// The solid's name held in an 80-byte header: its text up to the first NUL, blanks, tabs, CR and
// LF trimmed at both ends.
std::string Nom_Entete_Binaire(std::string_view entete);

// The binary branch of Charger_STL: reads the facets of the examined file into G from its current
// count on, widening the bounding box with every vertex. Failures pass to the caller: a truncated
// file, a size that does not match the count, a non-finite value, too many facets, a read error,
// memory exhausted; G then holds the facets read before, with the bounds a load of that many
// leaves, and `nom` the name once the header was read. A large file is read on several threads
// (STL_Binaire_Parallele.h) with the same result, failures included; `decoupe` says how it is cut.
void Lit_STL_Binaire(const Fichier_Lecture& fichier, const Examen_STL& examen, Geometrie& G, std::string& nom,
                     const Decoupe_Binaire& decoupe = {});
