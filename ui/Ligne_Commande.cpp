/*
 * Turns the argument list into one Ligne_Commande and defines the texts for help, usage and
 * version. Lit_Ligne_Commande reads the arguments once, left to right; a help or version option,
 * or a fault, returns at once, so what follows it is not looked at. Nothing is printed or opened
 * here.
 */
#include "ui/Ligne_Commande.h"

#include <QFile>

#include <utility>

const char* const Usage_Visionneuse = "usage: nubrik [FILE]\n"
                                      "       nubrik --help | --version\n";

const char* const Aide_Visionneuse =
    "Shows the triangle mesh of an STL file, ASCII or binary, in a window where it can be turned,\n"
    "panned and zoomed.\n"
    "\n"
    "  FILE         open FILE once the window is shown, as the open command does\n"
    "  --help       print this help\n"
    "  --version    print the version\n"
    "  --           end of the options: the next argument is FILE even if it starts with -\n"
    "\n"
    "Exit status: 0, or 2 for a usage error.\n";

const char* const Version_Visionneuse = "nubrik " NUBRIK_VERSION "\n";

namespace {

Ligne_Commande Demande_Seule(Demande_Visionneuse demande) {
    Ligne_Commande ligne;
    ligne.Demande = demande;
    return ligne;
}

Ligne_Commande Erreur(std::string texte) {
    Ligne_Commande ligne;
    ligne.Demande = Demande_Visionneuse::Erreur;
    ligne.Erreur = std::move(texte);
    return ligne;
}

} // namespace

Ligne_Commande Lit_Ligne_Commande(const QStringList& arguments) {
    Ligne_Commande ligne;
    bool fichier_lu = false;
    bool fin_options = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A lone "-" is too short to be an option and counts as FILE. After "--", "-x.stl" does
        // too.
        if (!fin_options && a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
            if (a == QLatin1String("--")) {
                fin_options = true;
                continue;
            }
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                return Demande_Seule(Demande_Visionneuse::Aide);
            }
            if (a == QLatin1String("--version")) {
                return Demande_Seule(Demande_Visionneuse::Version);
            }
            return Erreur("unknown option " + a.toStdString());
        }
        // Tested before the empty name: "a.stl" followed by "" is reported as an extra argument.
        if (fichier_lu) {
            return Erreur("only one FILE can be opened; extra argument " + a.toStdString());
        }
        if (a.isEmpty()) {
            return Erreur("empty FILE name");
        }
        // The bytes the file system knows the path by, as the open dialog yields them.
        ligne.Fichier = QFile::encodeName(a).toStdString();
        fichier_lu = true;
    }
    // With no argument the defaults stand: Ouvrir with an empty Fichier, which is not an error.
    return ligne;
}
