// nubrik-info: loads an STL file, ASCII or binary, as the viewer would, headless, and reports what
// it read; draws the part to a PNG file on request, and makes file managers' thumbnails.

#include "model/Maillage.h"
#include "model/Texte_Utf8.h"
#include "tools/info/Chargement.h"
#include "tools/info/Image.h"
#include "tools/info/Options.h"
#include "tools/info/Rapport.h"

#include <exception>
#include <iostream>
#include <optional>

namespace {

// The load's failure box on standard error, when one was shown.
bool Signale_Echec_Chargement(const Resultat_Chargement& chargement) {
    for (const auto& b : chargement.Fenetre.Boites()) {
        std::cerr << "nubrik-info: " << En_Utf8(b.Texte) << " (" << En_Utf8(b.Titre) << ")\n";
    }
    return !chargement.Fenetre.Boites().empty();
}

// A thumbnail: nothing on standard output, what went wrong on standard error.
int Vignette(const Options& options) {
    if (const auto refus = Refus_Vignette(options.Fichier)) {
        std::cerr << "nubrik-info: " << *refus << '\n';
        return 1;
    }
    Preparation_Image preparation(*options.Image);
    // A thumbnail of a file with LF line ends is better than none.
    const Resultat_Chargement chargement =
        Charge_Comme_Le_Viewer(options.Fichier, Options_Lecture{.Fins_Unix = true});
    if (Signale_Echec_Chargement(chargement)) {
        return 1;
    }
    if (!(Piece.Geometrie.Nb_Facettes > 0)) {
        std::cerr << "nubrik-info: the file holds no facet to draw\n";
        return 1;
    }
    const Resultat_Image image = Fait_Image(*options.Image, &preparation);
    if (image.Pas > 1) {
        std::cerr << "nubrik-info: " << static_cast<std::int64_t>(image.Facettes_Piece)
                  << " facets: the thumbnail draws one in " << image.Pas << '\n';
    }
    if (!image.Ecrite) {
        std::cerr << "nubrik-info: " << image.Erreur << '\n';
        return 1;
    }
    return 0;
}

} // namespace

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
        if (options.Image && options.Image->Vignette) {
            return Vignette(options);
        }
        std::optional<Preparation_Image> preparation;
        if (options.Image) {
            preparation.emplace(*options.Image);
        }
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
        // No picture of a file that failed to load: the failure is the answer.
        std::optional<Resultat_Image> image;
        if (options.Image && !Signale_Echec_Chargement(chargement)) {
            image = Fait_Image(*options.Image, &*preparation);
            if (!image->Ecrite) {
                std::cerr << "nubrik-info: " << image->Erreur << '\n';
            }
        }
        if (options.Json) {
            Ecrit_Json(std::cout, options, chargement, sauvegarde, figures, image);
        } else {
            Ecrit_Texte(std::cout, options, chargement, sauvegarde, figures, image);
        }
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "nubrik-info: writing the standard output failed\n";
            return 1;
        }
        const bool boite =
            !chargement.Fenetre.Boites().empty() || (sauvegarde && !sauvegarde->Fenetre.Boites().empty());
        return boite || (image && !image->Ecrite) ? 1 : 0;
    } catch (const std::exception& e) {
        // The reader and the writer catch their own failures; this is the report itself failing
        // (memory exhausted while dumping a huge mesh, say).
        std::cerr << "nubrik-info: " << e.what() << '\n';
        return 1;
    }
}
