/*
 * Finds a text by scanning a constant table; the views returned point to string literals, so they
 * stay valid for the whole run.
 */
#include "ui/Table_Textes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, std::string_view>, 2> Table = {{
    {Texte_Filtre_STL, "Fichiers STL (*.stl)|*.stl"},
    {Texte_Titre_Ouvrir, "Ouvrir Fichier STL ASCII"},
}};

} // namespace

std::string_view Charge_Texte(int numero) {
    for (const auto& [n, texte] : Table) {
        if (n == numero) {
            return texte;
        }
    }
    return {};
}
