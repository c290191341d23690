#pragma once
// The picture options of nubrik-info: --image OUT.png with its size, display mode, grid, background,
// fit, standard view and projection; and the thumbnailer's command, --thumbnail -s SIZE FILE OUT.

#include "model/Vues_Standard.h"
#include "render/Projection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Options_Image {
    std::string Sortie;              // OUT.png
    int Largeur = 0;                 // device pixels; 0 x 0 is the view's size at start
    int Hauteur = 0;                 // 0: in the proportions of the view at start
    std::int16_t Mode = 1;           // the display mode, as the option buttons open
    bool Grille = true;              // as the check box opens
    bool Transparent = false;        // alpha 0 where nothing is drawn, instead of the grey
    bool Cadre_Piece = false;        // --fit part: the part fills the picture
    std::optional<Vue_Standard> Vue; // --view: the angles of that view
    Projection Projection_Choisie = Projection::Perspective; // --projection, as the view opens
    bool Vignette = false;                                   // --thumbnail: a file manager's thumbnail
};

// The largest picture side taken on the command line.
inline constexpr int Cote_Max_Image = 16384;

// Whether `a` names one of the options of --image: --image, --size, --mode, --grid, --no-grid,
// --transparent, --fit, --view, --projection.
bool Est_Option_Image(std::string_view a);

// Reads the option at argv[i], and its value (moving i onto it), into `image`; `sortie` is set by
// --image. False with `erreur` set when the value is missing or wrong.
bool Lit_Option_Image(int argc, const char* const* argv, int& i, Options_Image& image, bool& sortie,
                      std::string& erreur);

// Whether the arguments are the thumbnailer's command (--thumbnail among the options).
bool Est_Vignette(int argc, const char* const* argv);

// Reads --thumbnail -s SIZE FILE OUT, in any order of the options, into `fichier` and `image`
// (SIZE x SIZE, shaded, no grid, transparent, fit to the part). False with `erreur` set otherwise.
bool Lit_Vignette(int argc, const char* const* argv, std::string& fichier, Options_Image& image,
                  std::string& erreur);

// Reads "W" or "WxH" (each 1 to Cote_Max_Image) into `image`; false when it is not that.
bool Lit_Taille(std::string_view texte, Options_Image& image);

// Reads a display mode's name (hidden-line, wireframe, shaded) into `image`; false for any other.
bool Lit_Mode(std::string_view texte, Options_Image& image);

// Reads a standard view's name (top, bottom, front, back, left, right, isometric) into `image`;
// false for any other.
bool Lit_Vue(std::string_view texte, Options_Image& image);

// The picture's size once the options are read: what the view shows at start, or W wide in its
// proportions.
void Complete_Taille(Options_Image& image);
