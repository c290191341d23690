/*
 * Lays out a binary STL in memory: 80 header bytes, a 4-byte count, then 50 bytes a facet, so two
 * facets give 84 + 100 = 184 bytes.
 */
#include "tests/support/Fichier_Binaire.h"

#include <bit>

namespace {

void Ajoute_LE(std::string& s, std::uint32_t v, int octets) {
    for (int i = 0; i < octets; ++i) {
        // Shifts give the same order on any host: 0x0102 on two bytes becomes 02, 01.
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    }
}

void Ajoute_Float(std::string& s, float f) {
    Ajoute_LE(s, std::bit_cast<std::uint32_t>(f), 4);
}

} // namespace

std::string Fichier_Binaire::Octets() const {
    std::string s = Entete.substr(0, 80);
    s.resize(80, Remplissage);
    Ajoute_LE(s, static_cast<std::uint32_t>(Compte < 0 ? static_cast<std::int64_t>(Facettes.size()) : Compte),
              4);
    for (const Facette_Binaire& f : Facettes) {
        for (float c : f.Normale) {
            Ajoute_Float(s, c);
        }
        for (const auto& v : f.Sommets) {
            for (float c : v) {
                Ajoute_Float(s, c);
            }
        }
        Ajoute_LE(s, Attribut, 2);
    }
    return s;
}
