#pragma once
// What the entry point of the Wayland suite hands to its tests: why they must be skipped (empty
// when the compositor runs), and what the platform choice wrote on standard error.

#include <string>

struct Session_Essai {
    std::string Saut;
    std::string Erreurs_Choix;
};

Session_Essai& Session();
