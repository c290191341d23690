#pragma once
// The window's table of texts, looked up by number.

#include <string_view>

inline constexpr int Texte_Filtre_STL = 102;   // the open dialog's filter, "description|pattern"
inline constexpr int Texte_Titre_Ouvrir = 103; // the open dialog's title

// The text of that number; "" for a number the table does not hold.
std::string_view Charge_Texte(int numero);
