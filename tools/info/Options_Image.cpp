/*
 * Reads the options that describe a picture, in either of two ways. For a general command line the
 * caller tests each argument with Est_Option_Image, passes it to Lit_Option_Image, and calls
 * Complete_Taille once all are read. For a thumbnail, Est_Vignette recognises the line and
 * Lit_Vignette reads all of it over fixed settings. The small readers Lit_Taille, Lit_Mode and
 * Lit_Vue change the image only when they accept the text, and leave the error message to their
 * caller.
 */
#include "tools/info/Options_Image.h"

#include "render/Affichage.h"
#include "render/Rendu_Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Accepts a whole number from 1 to Cote_Max_Image and nothing after it: "0", "640px" and an empty
// text are refused. `cote` is written only on success.
bool Lit_Cote(std::string_view texte, int& cote) {
    int v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (erreur != std::errc() || fin != texte.data() + texte.size() || v < 1 || v > Cote_Max_Image) {
        return false;
    }
    cote = v;
    return true;
}

// Each name here needs its branch in Lit_Option_Image; one without a branch would be read there as
// --fit, which is the case left at the end.
constexpr std::string_view Options_Image_Noms[] = {
    "--image", "--size", "--mode", "--grid", "--no-grid", "--transparent", "--fit", "--view", "--projection"};

// The standard views by their names on the command line, in the order of the window's menu.
constexpr std::pair<std::string_view, Vue_Standard> Noms_Vues[] = {
    {"top", Vue_Standard::Dessus},
    {"bottom", Vue_Standard::Dessous},
    {"front", Vue_Standard::Face},
    {"back", Vue_Standard::Arriere},
    {"left", Vue_Standard::Gauche},
    {"right", Vue_Standard::Droite},
    {"isometric", Vue_Standard::Isometrique},
};

} // namespace

bool Est_Option_Image(std::string_view a) {
    return std::find(std::begin(Options_Image_Noms), std::end(Options_Image_Noms), a) !=
           std::end(Options_Image_Noms);
}

// argv[i] has to be a name that Est_Option_Image accepts. On return `i` is at the last argument
// used, so the caller's own ++i goes on to the next one. When an option is repeated, the last one
// wins.
bool Lit_Option_Image(int argc, const char* const* argv, int& i, Options_Image& image, bool& sortie,
                      std::string& erreur) {
    const std::string_view a = argv[i];
    // Takes the next argument as the option's value and moves `i` onto it. When it is missing or
    // empty, `erreur` is set and `i` stays, so the branches below only have to return false.
    const auto valeur = [&](std::string_view quoi) -> std::optional<std::string_view> {
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            erreur = std::string(a) + " needs " + std::string(quoi);
            return std::nullopt;
        }
        return std::string_view(argv[++i]);
    };
    if (a == "--grid" || a == "--no-grid") {
        image.Grille = a == "--grid";
        return true;
    }
    if (a == "--transparent") {
        image.Transparent = true;
        return true;
    }
    if (a == "--image") {
        const auto v = valeur("the path of the PNG file to write");
        if (!v) {
            return false;
        }
        image.Sortie = *v;
        // Lets the caller tell a line that asks for a picture from one that only adjusts it.
        sortie = true;
        return true;
    }
    if (a == "--size") {
        const auto v = valeur("a size, W or WxH");
        if (!v) {
            return false;
        }
        if (!Lit_Taille(*v, image)) {
            erreur = "--size takes W or WxH, each from 1 to " + std::to_string(Cote_Max_Image) + ", not " +
                     std::string(*v);
            return false;
        }
        return true;
    }
    if (a == "--mode") {
        const auto v = valeur("a display mode");
        if (!v) {
            return false;
        }
        if (!Lit_Mode(*v, image)) {
            erreur = "--mode takes hidden-line, wireframe or shaded, not " + std::string(*v);
            return false;
        }
        return true;
    }
    if (a == "--view") {
        const auto v = valeur("a standard view");
        if (!v) {
            return false;
        }
        if (!Lit_Vue(*v, image)) {
            erreur =
                "--view takes top, bottom, front, back, left, right or isometric, not " + std::string(*v);
            return false;
        }
        return true;
    }
    if (a == "--projection") {
        const auto v = valeur("perspective or orthographic");
        if (!v) {
            return false;
        }
        // Checked first because the assignment below would turn any other word into perspective.
        if (*v != "perspective" && *v != "orthographic") {
            erreur = "--projection takes perspective or orthographic, not " + std::string(*v);
            return false;
        }
        image.Projection_Choisie =
            *v == "orthographic" ? Projection::Orthographique : Projection::Perspective;
        return true;
    }
    // --fit
    const auto v = valeur("view or part");
    if (!v) {
        return false;
    }
    if (*v != "view" && *v != "part") {
        erreur = "--fit takes view or part, not " + std::string(*v);
        return false;
    }
    // The two words were checked above, so anything but "part" is "view" here.
    image.Cadre_Piece = *v == "part";
    return true;
}

// Stops at "--", after which "--thumbnail" is a file name and not the option.
bool Est_Vignette(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            return false;
        }
        if (a == "--thumbnail") {
            return true;
        }
    }
    return false;
}

// The settings are reset first, so nothing the caller left in `image` survives. `fichier` and
// image.Sortie are written only when the whole line is accepted.
bool Lit_Vignette(int argc, const char* const* argv, std::string& fichier, Options_Image& image,
                  std::string& erreur) {
    image = Options_Image{};
    image.Vignette = true;
    image.Mode = Valeur(Affichage::Ombree);
    image.Grille = false;
    image.Transparent = true;
    image.Cadre_Piece = true;
    std::vector<std::string_view> noms;
    bool taille = false;
    bool fin_options = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!fin_options && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                fin_options = true;
            } else if (a == "--thumbnail") {
            } else if (a == "-s") {
                int cote = 0;
                // Lit_Cote also refuses an empty value, and a single number is all that fits:
                // "128x128" is an error because a thumbnail is square.
                if (i + 1 >= argc || !Lit_Cote(argv[i + 1], cote)) {
                    erreur = "-s takes the thumbnail's size in pixels, from 1 to " +
                             std::to_string(Cote_Max_Image);
                    return false;
                }
                ++i;
                image.Largeur = image.Hauteur = cote;
                taille = true;
            } else {
                erreur = "--thumbnail takes only -s SIZE FILE OUT; not " + std::string(a);
                return false;
            }
            continue;
        }
        // Names are gathered and counted after the loop, so -s may stand before, between or after
        // them.
        noms.push_back(a);
    }
    if (!taille) {
        erreur = "--thumbnail needs -s SIZE";
        return false;
    }
    // The order decides the roles: the first name is the file to load, the second the picture to
    // write.
    if (noms.size() != 2 || noms[0].empty() || noms[1].empty()) {
        erreur = "--thumbnail needs FILE and OUT";
        return false;
    }
    fichier = noms[0];
    image.Sortie = noms[1];
    return true;
}

// Splits at the first x: "640x480" gives 640 and 480, while "640x" fails on its empty height and
// "1x2x3" on "2x3". "640" alone leaves the height at 0, which Complete_Taille takes as still to be
// worked out. Both sides are read before `image` is touched.
bool Lit_Taille(std::string_view texte, Options_Image& image) {
    const std::size_t x = texte.find('x');
    int largeur = 0, hauteur = 0;
    if (x == std::string_view::npos) {
        if (!Lit_Cote(texte, largeur)) {
            return false;
        }
    } else if (!Lit_Cote(texte.substr(0, x), largeur) || !Lit_Cote(texte.substr(x + 1), hauteur)) {
        return false;
    }
    image.Largeur = largeur;
    image.Hauteur = hauteur;
    return true;
}

// Valeur turns the Affichage value into the form the Mode field holds.
bool Lit_Mode(std::string_view texte, Options_Image& image) {
    if (texte == "hidden-line") {
        image.Mode = Valeur(Affichage::Trait_Cache);
    } else if (texte == "wireframe") {
        image.Mode = Valeur(Affichage::Fil_De_Fer);
    } else if (texte == "shaded") {
        image.Mode = Valeur(Affichage::Ombree);
    } else {
        return false;
    }
    return true;
}

// The name has to match exactly, in lower case. Vue stays empty when no view is asked for, and
// Fait_Image then keeps the current orientation.
bool Lit_Vue(std::string_view texte, Options_Image& image) {
    for (const auto& [nom, vue] : Noms_Vues) {
        if (texte == nom) {
            image.Vue = vue;
            return true;
        }
    }
    return false;
}

// A size of 0 means not given, so this has to run after the last --size has been read. A second
// call changes nothing, since both sides are then at least 1.
void Complete_Taille(Options_Image& image) {
    const Demande_Image depart;
    if (image.Largeur == 0) {
        image.Largeur = depart.Largeur;
        image.Hauteur = depart.Hauteur;
    } else if (image.Hauteur == 0) {
        // The product is taken in double before dividing, so the proportion is not cut to a whole
        // number. With the default 961x429, a width of 300 gives 133.9 and so 134. A width of 1
        // gives 0.45, which rounds to 0, and the clamp below raises it to 1.
        const double h = std::nearbyint(static_cast<double>(image.Largeur) * depart.Hauteur / depart.Largeur);
        image.Hauteur = std::clamp(static_cast<int>(h), 1, Cote_Max_Image);
    }
}
