#pragma once
// The command line of nubrik-info: [--json] [--dump] [--save OUT] [--stats] [--unix]
// [--image OUT.png ...] FILE, --thumbnail -s SIZE FILE OUT, --help, --version.

#include "tools/info/Options_Image.h"

#include <optional>
#include <string>

struct Options {
    bool Json = false;
    bool Dump = false;
    bool Statistiques = false;             // --stats: the mesh's figures after the report
    bool Fins_Unix = false;                // --unix: LF-only line ends accepted
    std::optional<std::string> Sauvegarde; // OUT of --save
    std::optional<Options_Image> Image;    // --image or --thumbnail
    std::string Fichier;
};

enum class Demande { Charger, Aide, Version, Erreur };

// Reads the arguments into `options`. On Demande::Erreur, `erreur` says what is wrong.
Demande Lit_Options(int argc, const char* const* argv, Options& options, std::string& erreur);

// The one-line usage and the full help text, each ending with a newline.
extern const char* const Texte_Usage;
extern const char* const Texte_Aide;
