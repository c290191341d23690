#pragma once
// The STL files of a folder in natural order (part2 before part10, letter case aside, as the
// user's language sorts), and the one before or after a given file.

#include <string>
#include <vector>

// Whether `a` comes before `b`, file names in the file system's bytes: digit runs compare by
// value, letters as the user's language sorts them without regard to case; names that compare
// equal so are ordered by their bytes, for one fixed order.
bool Avant_Naturel(const std::string& a, const std::string& b);

// The regular files of `dossier` (links followed) whose name ends in ".stl", any letter case, in
// natural order; their names only.
std::vector<std::string> Fichiers_STL(const std::string& dossier);

// The STL file of the folder of `courant` that comes after it (`sens` 1) or before it (`sens` -1)
// in natural order, wrapping at the ends; `courant` itself need not exist or be an STL file any
// more. "" when the folder holds no other STL file.
std::string Fichier_Voisin(const std::string& courant, int sens);
