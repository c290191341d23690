// nubrik-info built without the rendering layer: it loads and reports, and draws no picture.

#include "tools/info/Image.h"

std::optional<std::string> Refus_Vignette(const std::string&) {
    return std::nullopt;
}

struct Preparation_Image::Etat {};

Preparation_Image::Preparation_Image(const Options_Image&) {}

Preparation_Image::~Preparation_Image() = default;

Resultat_Image Fait_Image(const Options_Image& image, Preparation_Image*) {
    Resultat_Image r;
    r.Largeur = image.Largeur;
    r.Hauteur = image.Hauteur;
    r.Erreur = "this nubrik-info was built without the rendering layer and draws no picture";
    return r;
}
