// nubrik-info: loads an STL file, ASCII or binary, as the viewer would, headless, and reports what it read.

#include "tools/info/Chargement.h"
#include "tools/info/Options.h"
#include "tools/info/Rapport.h"

#include <exception>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Options options;
    std::string erreur;
    switch (Lit_Options(argc, argv, options, erreur)) {
    case Demande::Aide:
        std::cout << Texte_Usage << Texte_Aide;
        return 0;
    case Demande::Version:
        std::cout << "nubrik-info " NUBRIK_VERSION "\n";
        return 0;
    case Demande::Erreur:
        std::cerr << "nubrik-info: " << erreur << '\n' << Texte_Usage;
        return 2;
    case Demande::Charger:
        break;
    }
    try {
        const Resultat_Chargement chargement =
            Charge_Comme_Le_Viewer(options.Fichier, Options_Lecture{.Fins_Unix = options.Fins_Unix});
        std::optional<Resultat_Sauvegarde> sauvegarde;
        if (options.Sauvegarde) {
            sauvegarde = Sauve(*options.Sauvegarde);
        }
        std::optional<Figures_Piece> figures;
        if (options.Statistiques) {
            figures = Mesure_Piece();
        }
        if (options.Json) {
            Ecrit_Json(std::cout, options, chargement, sauvegarde, figures);
        } else {
            Ecrit_Texte(std::cout, options, chargement, sauvegarde, figures);
        }
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "nubrik-info: writing the standard output failed\n";
            return 1;
        }
        const bool boite =
            !chargement.Fenetre.Boites().empty() || (sauvegarde && !sauvegarde->Fenetre.Boites().empty());
        return boite ? 1 : 0;
    } catch (const std::exception& e) {
        // The reader and the writer catch their own failures; this is the report itself failing
        // (memory exhausted while dumping a huge mesh, say).
        std::cerr << "nubrik-info: " << e.what() << '\n';
        return 1;
    }
}
