#pragma once
// A picture written as a PNG file: never half-written, since it is made under a temporary name in
// the target's folder and renamed over the target once complete and on disk.

#include <cstdint>
#include <span>
#include <string>

struct Image_PNG {
    int Largeur = 0;
    int Hauteur = 0;
    std::span<const std::uint8_t> Rgba; // rows bottom first, as GL reads them
    bool Alpha = false;                 // keep the alpha channel; otherwise the file is RGB
};

// Writes the picture to `chemin`. False on failure, with `erreur` saying what failed; no file is
// left behind then, and a file already at `chemin` is as it was.
bool Ecrit_PNG(const std::string& chemin, const Image_PNG& image, std::string& erreur);
