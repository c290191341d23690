#pragma once
// PNG files read back by the picture suites, with libpng's own reader: size, whether the file has
// an alpha channel, and its pixels as RGBA.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Png_Lue {
    int Largeur = 0;
    int Hauteur = 0;
    bool Alpha = false;               // the file has an alpha channel
    std::vector<std::uint8_t> Octets; // RGBA (alpha 255 where the file has none), rows top first

    // (x, y) from the top left: R, G, B, A.
    std::array<int, 4> Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Largeur) + x) * 4;
        return {Octets[i], Octets[i + 1], Octets[i + 2], Octets[i + 3]};
    }
};

// The file's picture; empty when it is not a PNG file libpng reads whole.
std::optional<Png_Lue> Lit_Png(const std::string& chemin);
