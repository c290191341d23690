#include "tools/info/Options.h"

#include <string_view>

const char* const Texte_Usage = "usage: nubrik-info [--json] [--dump] [--save OUT] FILE\n";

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
    "  --help       print this help\n"
    "  --version    print the version\n"
    "\n"
    "Exit status: 0 when no failure box was shown, 1 when one was, 2 for a usage error.\n";

Demande Lit_Options(int argc, const char* const* argv, Options& options, std::string& erreur) {
    bool fichier_lu = false;
    bool fin_options = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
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
                if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                    erreur = "--save needs the path of the file to write";
                    return Demande::Erreur;
                }
                options.Sauvegarde = argv[++i];
            } else {
                erreur = "unknown option " + std::string(a);
                return Demande::Erreur;
            }
            continue;
        }
        if (fichier_lu) {
            erreur = "only one FILE can be loaded; extra argument " + std::string(a);
            return Demande::Erreur;
        }
        options.Fichier = a;
        fichier_lu = true;
    }
    if (!fichier_lu || options.Fichier.empty()) {
        erreur = "no FILE given";
        return Demande::Erreur;
    }
    return Demande::Charger;
}
