/*
 * Turns the command line into an Options value and says what the program should do next. There are
 * two grammars: with --thumbnail the whole line goes to Lit_Vignette, otherwise one loop reads the
 * general options and hands the picture options to Lit_Option_Image. What depends on several
 * arguments together, such as a missing FILE or a picture option without --image, is checked after
 * the loop, so options may come in any order.
 */
#include "tools/info/Options.h"

#include <string_view>

const char* const Texte_Usage =
    "usage: nubrik-info [--json] [--dump] [--save OUT] FILE\n"
    "       nubrik-info [--json] [--dump] [--save OUT] [--stats] [--unix] --image OUT.png\n"
    "                   [--size W[xH]] [--mode M] [--grid | --no-grid] [--transparent] [--fit F]\n"
    "                   [--view V] [--projection P] FILE\n"
    "       nubrik-info --thumbnail -s SIZE FILE OUT.png\n";

// The default size, the facet budget and the file limit are written out by hand here. They have to
// follow Demande_Image's default size, Facettes_Max_Vignette and Octets_Max_Vignette when those
// change.
const char* const Texte_Aide =
    "Loads an STL file, ASCII or binary, as the Nubrik viewer's open command does, without a\n"
    "window, and prints the message panel's lines, the failure box if one was shown, and a summary.\n"
    "\n"
    "  --json       print one JSON object instead: file, name, facets, messages, failure,\n"
    "               bbox, view, seconds\n"
    "  --dump       also print every element of the arrays Normales, Centres and Sommets\n"
    "  --save OUT   then write the mesh to OUT as ASCII STL (adds saved, save_failure)\n"
    "  --stats      then the mesh's figures (adds stats): size, area, enclosed volume,\n"
    "               open, non-manifold and misoriented edges, degenerate facets, normals\n"
    "               more than 45 degrees from their facet's corners\n"
    "  --unix       accept lines that end with LF alone, as the viewer's item \"Accepter les\n"
    "               fins de ligne Unix\" does: such a file reads as it would with CR LF ends\n"
    "               (without it the file is refused with \"Attention Fichier Ascii UNIX\")\n"
    "  --image OUT.png\n"
    "               then draw the part as the viewer shows it once the file is open and write\n"
    "               the picture to OUT.png (adds image); no display server is needed\n"
    "  --size W[xH] the picture's size in pixels (default 961x429, what the view shows as the\n"
    "               viewer opens); W alone keeps those proportions\n"
    "  --mode M     hidden-line (the default), wireframe or shaded\n"
    "  --grid, --no-grid\n"
    "               draw the ground grid (the default) or not\n"
    "  --transparent\n"
    "               the background transparent instead of grey\n"
    "  --fit F      view (the default): the viewer's own fit; part: the part fills the picture\n"
    "  --view V     a standard view, as the viewer's \"Affichage\" menu sets it (the angles only):\n"
    "               top, bottom, front, back, left, right or isometric\n"
    "  --projection P\n"
    "               perspective (the default) or orthographic, as the viewer's item\n"
    "               \"Projection orthographique\" chooses it\n"
    "  --thumbnail -s SIZE FILE OUT.png\n"
    "               a file manager's thumbnail: SIZE x SIZE, shaded, no grid, transparent, the\n"
    "               part filling it, lines ending with LF alone accepted; prints nothing; a part\n"
    "               of more than 1000000 facets is drawn from every k-th facet, a file of more\n"
    "               than 256 MiB is refused\n"
    "  --help       print this help\n"
    "  --version    print the version\n"
    "\n"
    "Exit status: 0 when no failure box was shown, 1 when one was (no picture is written then)\n"
    "or the picture could not be made or written, 2 for a usage error.\n";

// Arguments are taken from left to right and the first decisive one ends the reading: "--help
// --bogus" gives the help, "--bogus --help" an error. `options` may be partly filled when the
// result is not Demande::Charger.
Demande Lit_Options(int argc, const char* const* argv, Options& options, std::string& erreur) {
    // Looked for ahead of the loop because --thumbnail may follow other arguments, and it changes
    // which of them are allowed.
    if (Est_Vignette(argc, argv)) {
        Options_Image vignette;
        if (!Lit_Vignette(argc, argv, options.Fichier, vignette, erreur)) {
            return Demande::Erreur;
        }
        // Set only once the whole line has been accepted. The thumbnail's size is complete
        // already, so it needs no Complete_Taille.
        options.Image = vignette;
        return Demande::Charger;
    }
    Options_Image image;
    bool sortie_image = false;
    // Kept for the message after the loop: "--grid --size 300 part.stl" is told that --grid needs
    // --image. An empty view means that no picture option was seen.
    std::string_view option_image; // the first picture option given
    bool fichier_lu = false;
    bool fin_options = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A lone "-" is not an option and is taken as FILE. After "--" each argument is, even one
        // that begins with a dash.
        if (!fin_options && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                fin_options = true;
            } else if (a == "--help" || a == "-h") {
                return Demande::Aide;
            } else if (a == "--version") {
                return Demande::Version;
            } else if (a == "--json") {
                options.Json = true;
            } else if (a == "--dump") {
                options.Dump = true;
            } else if (a == "--stats") {
                options.Statistiques = true;
            } else if (a == "--unix") {
                options.Fins_Unix = true;
            } else if (a == "--save") {
                // An empty path is refused at once, but a value beginning with a dash is accepted
                // as the path.
                if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                    erreur = "--save needs the path of the file to write";
                    return Demande::Erreur;
                }
                options.Sauvegarde = argv[++i];
            } else if (Est_Option_Image(a)) {
                if (option_image.empty()) {
                    option_image = a;
                }
                // `i` is passed by reference and moves past the option's value, if it has one, so
                // the loop does not read that value again as FILE.
                if (!Lit_Option_Image(argc, argv, i, image, sortie_image, erreur)) {
                    return Demande::Erreur;
                }
            } else {
                erreur = "unknown option " + std::string(a);
                return Demande::Erreur;
            }
            continue;
        }
        // A flag rather than a test of options.Fichier, so that an empty first argument still
        // counts as the one FILE.
        if (fichier_lu) {
            erreur = "only one FILE can be loaded; extra argument " + std::string(a);
            return Demande::Erreur;
        }
        options.Fichier = a;
        fichier_lu = true;
    }
    // Also catches an empty FILE argument, which the loop accepts.
    if (!fichier_lu || options.Fichier.empty()) {
        erreur = "no FILE given";
        return Demande::Erreur;
    }
    // --image itself sets sortie_image, so this only concerns the options that adjust a picture
    // nobody asked for.
    if (!option_image.empty() && !sortie_image) {
        erreur = std::string(option_image) + " needs --image OUT.png";
        return Demande::Erreur;
    }
    // Only here is it known whether a --size was given at all and whether it had a height.
    // options.Image stays empty without --image, which tells the caller that no picture is wanted.
    if (sortie_image) {
        Complete_Taille(image);
        options.Image = image;
    }
    return Demande::Charger;
}
