#pragma once
// What the picture suites share: nubrik-info run as a process with no display server in its
// environment, a scratch folder with a folder of its own for the pictures, and the colours the
// pictures are judged by.

#include "tests/image/Lecture_PNG.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Processus.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The sanitizers' settings of the suite's own environment, passed on to a child whose environment
// is otherwise emptied: they are the build's, not the desktop's.
inline std::vector<std::string> Variables_Sanitizers() {
    std::vector<std::string> v;
    for (const char* nom : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* valeur = std::getenv(nom)) {
            v.push_back(std::string(nom) + "=" + valeur);
        }
    }
    return v;
}

using Pixel_Png = std::array<int, 4>;

// The part colour (200, 100, 0) lit: red well above blue.
inline bool Teinte_Piece(const Pixel_Png& p) {
    return p[0] > p[2] + 60 && p[0] > p[1] + 20;
}
inline bool Gris_Fond(const Pixel_Png& p) {
    return p[0] == 128 && p[1] == 128 && p[2] == 128;
}
inline bool Blanc(const Pixel_Png& p) {
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}
inline bool Noir(const Pixel_Png& p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

template <class Predicat> int Compte(const Png_Lue& image, Predicat p) {
    int n = 0;
    for (int y = 0; y < image.Hauteur; ++y) {
        for (int x = 0; x < image.Largeur; ++x) {
            n += p(image.Pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The smallest rectangle holding every pixel the predicate accepts: left, top, right, bottom
// (inclusive); left > right when there is none.
template <class Predicat> std::array<int, 4> Enveloppe(const Png_Lue& image, Predicat p) {
    std::array<int, 4> e{image.Largeur, image.Hauteur, -1, -1};
    for (int y = 0; y < image.Hauteur; ++y) {
        for (int x = 0; x < image.Largeur; ++x) {
            if (p(image.Pixel(x, y))) {
                e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
            }
        }
    }
    return e;
}

class Montage_Image : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directory(Images()); }

    // The folder the pictures go to: nothing else is written there.
    std::filesystem::path Images() const { return dossier.Chemin() / "images"; }
    std::string Image(const std::string& nom) const { return (Images() / nom).string(); }
    std::size_t Fichiers_Images() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Images()), {}));
    }

    // nubrik-info with DISPLAY and WAYLAND_DISPLAY taken out of its environment.
    Resultat_Processus Info(const std::vector<std::string>& arguments) const {
        std::vector<std::string> a{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", NUBRIK_INFO};
        a.insert(a.end(), arguments.begin(), arguments.end());
        return Lance("/usr/bin/env", a, dossier.Chemin());
    }

    Dossier_Temporaire dossier;
};
