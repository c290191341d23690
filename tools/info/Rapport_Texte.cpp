/*
 * Prints the report straight to the stream, section by section: the load's messages and failure
 * boxes, the summary, then the dump, save, statistics and picture if present. The part and the
 * view come from shared state rather than the arguments, so it has to run while that still
 * describes the load. Nothing is gathered first, so an exception midway leaves the earlier lines
 * already sent.
 */
#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "model/Texte_Utf8.h"
#include "tools/info/Rapport.h"
#include "tools/info/Rapport_Statistiques.h"
#include "tools/info/Texte_Nombres.h"

#include <string>

namespace {

void Ecrit_Boite(std::ostream& sortie, std::string_view quoi, const Fenetre_Sans_Ecran& fenetre) {
    // Prints every box, where the JSON report keeps only the first; without a box there is no
    // line.
    for (const auto& b : fenetre.Boites()) {
        sortie << quoi << " failure box: [" << En_Utf8(b.Titre) << "] " << En_Utf8(b.Texte) << '\n';
    }
}

void Ecrit_Elements(std::ostream& sortie, std::string_view nom, const Tableau_Points& tableau) {
    for (std::size_t i = 0; i < tableau.Taille(); ++i) {
        // Indices start at 0, so a first corner at 1, 2.5, 3 gives "Sommets(0) (1, 2.5, 3)".
        sortie << nom << '(' << i << ") " << Texte_Point(tableau.Donnees()[i]) << '\n';
    }
}

} // namespace

void Ecrit_Texte(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                 const std::optional<Resultat_Sauvegarde>& sauvegarde,
                 const std::optional<Figures_Piece>& figures, const std::optional<Resultat_Image>& image) {
    const Geometrie& g = Piece.Geometrie;
    for (const auto& ligne : chargement.Fenetre.Lignes()) {
        sortie << En_Utf8(ligne) << '\n';
    }
    Ecrit_Boite(sortie, "load", chargement.Fenetre);
    sortie << "name:    " << En_Utf8(Piece.Nom) << '\n'
           << "facets:  " << static_cast<std::int64_t>(g.Nb_Facettes) << '\n'
           << "bbox:    " << Texte_Point(Enc_Min) << " to " << Texte_Point(Enc_Max) << '\n'
           << "view:    grid half-width " << Grille_Taille << ", step " << Grille_Pas << ", scale "
           << Nombre(Echelle) << ", zoom step " << Nombre(Pas_Zoom) << '\n'
           << "load:    " << Nombre(chargement.Secondes) << " s\n";
    if (options.Dump) {
        Ecrit_Elements(sortie, "Normales", g.Normales);
        Ecrit_Elements(sortie, "Centres", g.Centres);
        Ecrit_Elements(sortie, "Sommets", g.Sommets);
    }
    if (sauvegarde) {
        // `options.Sauvegarde` is dereferenced unchecked, so `sauvegarde` may be given only when
        // that option is set.
        sortie << "save:    " << (sauvegarde->Ecrit ? "written to " : "failed, ")
               << En_Utf8(*options.Sauvegarde) << '\n';
        // Follows the "save:" line, which names the file but not the reason of a failure.
        Ecrit_Boite(sortie, "save", sauvegarde->Fenetre);
    }
    if (figures) {
        Ecrit_Statistiques(sortie, *figures);
    }
    if (image) {
        sortie << "image:   ";
        // Size and timings are printed only for a written picture; otherwise the error text takes
        // their place.
        if (image->Ecrite) {
            sortie << "written to " << En_Utf8(options.Image->Sortie) << ", " << image->Largeur << " x "
                   << image->Hauteur << " pixels; context " << Nombre(image->Secondes_Contexte)
                   << " s, frame " << Nombre(image->Secondes_Trame) << " s, png "
                   << Nombre(image->Secondes_Png) << " s\n";
        } else {
            sortie << "failed, " << En_Utf8(image->Erreur) << '\n';
        }
    }
}
