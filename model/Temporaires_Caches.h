#pragma once
// The hidden names of a save's new files, ".nubrik-<M>-<R>" beside the target (M: 16 hexadecimal
// digits of the target's name hashed, R: 16 random ones), and the removal of those a killed save
// left behind.

#include <string>
#include <string_view>

// ".nubrik-<M>-" for the target's name.
std::string Marque_Cible(std::string_view nom_cible);

// A new hidden name for a file of that target: the marque followed by R.
std::string Nom_Cache(const std::string& marque);

// Removes, from the folder open as `dossier` (any descriptor of it, O_PATH included), the regular
// files whose name is the marque followed by R and that no live save holds: those on which an
// exclusive flock can be taken at once. Anything else, and whatever cannot be examined, stays.
void Retire_Restes(int dossier, const std::string& marque);
