#include "render/Rendu_Image.h"

#include "model/Maillage.h"
#include "render/Cadrage_Piece.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Dessin_Tableaux.h"
#include "render/Trame.h"

#include <chrono>
#include <cstddef>
#include <optional>

namespace {

double Depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

Image_Rendue Rend_Image(const Demande_Image& demande) {
    Image_Rendue image;
    // The buffers may be made over memory of the arrays' own: it outlives the context.
    Tableaux_Piece tableaux;
    auto debut = std::chrono::steady_clock::now();
    std::optional<Contexte_Hors_Ecran> contexte;
    contexte.emplace(demande.Largeur, demande.Hauteur);
    image.Secondes_Contexte = Depuis(debut);

    debut = std::chrono::steady_clock::now();
    // A new context's state at the size of the view that shows this picture, one device pixel a
    // pixel. The buffer is the drawable's size, as the window's is: the driver places the rows by
    // the buffer's height, and the same height gives the window's pixels, to the last edge pixel.
    const int bord = demande.Cadre_Piece ? 0 : 2 * Bord_Vue;
    Init_Etat_GL(demande.Largeur + bord, demande.Hauteur + bord, 1.0, demande.Lumiere,
                 demande.Projection_Choisie);
    if (demande.Cadre_Piece) {
        Cadre_Sur_Piece(Piece.Geometrie, demande.Largeur, demande.Hauteur, demande.Marge_Cadre);
    }
    Dessine_Trame(
        demande.Grille, [&] { Dessine_Piece_Tableaux(tableaux, Piece, demande.Mode); },
        [&] { image.Octets = contexte->Lit_Couleurs(); });
    Libere_Tableaux(tableaux);
    if (image.Octets.size() !=
        static_cast<std::size_t>(demande.Largeur) * static_cast<std::size_t>(demande.Hauteur) * 4) {
        throw Echec_Contexte("the picture could not be read back");
    }
    image.Secondes_Trame = Depuis(debut);
    image.Largeur = demande.Largeur;
    image.Hauteur = demande.Hauteur;
    contexte.reset();
    return image;
}
