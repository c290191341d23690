#pragma once
// Builds binary STL files byte by byte for the tests: a header, a facet count that may differ
// from the facets written, and facets whose floats are given exactly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Facette_Binaire {
    std::array<float, 3> Normale{};
    std::array<std::array<float, 3>, 3> Sommets{};
};

struct Fichier_Binaire {
    std::string Entete;      // padded with NUL (or cut) to 80 bytes
    char Remplissage = '\0'; // the byte that pads the header
    std::vector<Facette_Binaire> Facettes;
    std::int64_t Compte = -1; // the count written at offset 80; -1: the number of facets
    std::uint16_t Attribut = 0;

    // The file's bytes.
    std::string Octets() const;
};
