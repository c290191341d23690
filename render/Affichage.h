#pragma once
// The display modes by name. A display mode travels as a 16-bit integer, the window's
// Mode_Affichage and the frame routine's argument; a value other than these three draws as Ombree.

#include <cstdint>

enum class Affichage : std::int16_t {
    Trait_Cache = 1, // "Trait caché": filled facets, then every outline in black
    Fil_De_Fer = 2,  // "Fil de fer": the outlines only
    Ombree = 3,      // "Ombrée": filled facets
};

// The mode a display-mode value draws as.
constexpr Affichage Affichage_De(std::int16_t mode) {
    const auto a = static_cast<Affichage>(mode);
    return a == Affichage::Trait_Cache || a == Affichage::Fil_De_Fer ? a : Affichage::Ombree;
}

// The 16-bit value that holds a mode.
constexpr std::int16_t Valeur(Affichage a) {
    return static_cast<std::int16_t>(a);
}
