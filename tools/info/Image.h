#pragma once
// The picture of the loaded part that --image and --thumbnail ask for: drawn offscreen by the
// viewer's frame functions and written as a PNG file.

#include "tools/info/Options_Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A thumbnail draws every k-th facet of a larger part: more facets add nothing a few hundred
// pixels can show, and the frame's time grows with them.
inline constexpr std::int64_t Facettes_Max_Vignette = 1'000'000;
// A thumbnail of a larger file is refused: loading it would outlast a file manager's patience.
inline constexpr std::int64_t Octets_Max_Vignette = std::int64_t{256} << 20;

struct Resultat_Image {
    bool Ecrite = false;
    std::string Erreur; // why no picture was written
    int Largeur = 0;
    int Hauteur = 0;
    std::int64_t Facettes_Piece = 0; // facets of the part
    std::int64_t Facettes = 0;       // facets drawn
    std::int64_t Pas = 1;            // every Pas-th facet of the part was drawn
    int Parties = 1;                 // the frame was drawn in this many parts side by side
    double Secondes_Contexte = 0.0;  // making the context, on a thread of its own while the file loaded
    double Secondes_Attente = 0.0;   // of which the picture waited for after the load
    double Secondes_Trame = 0.0;
    double Secondes_Png = 0.0;
};

// Why a thumbnail of `fichier` is refused before it is loaded; empty when it is not.
std::optional<std::string> Refus_Vignette(const std::string& fichier);

// The picture's offscreen context, begun before the file loads: the graphics driver, tens of
// milliseconds to load and start, is then ready sooner.
class Preparation_Image {
  public:
    explicit Preparation_Image(const Options_Image& image);
    ~Preparation_Image();
    Preparation_Image(const Preparation_Image&) = delete;
    Preparation_Image& operator=(const Preparation_Image&) = delete;

    struct Etat;
    std::unique_ptr<Etat> etat;
};

// Draws Piece under the view state now, as `image` asks, and writes it to image.Sortie; in the
// context `preparation` began, if given. A thumbnail first thins the part to its budget of facets.
Resultat_Image Fait_Image(const Options_Image& image, Preparation_Image* preparation = nullptr);
