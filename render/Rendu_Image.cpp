#include "render/Rendu_Image.h"

#include "model/Maillage.h"
#include "render/Cadrage_Piece.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Dessin_Tableaux.h"
#include "render/Trame.h"
#include "render/Trame_En_Parties.h"

#include <GL/gl.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

double Depuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// What the picture leaves to release, in the order it goes: the context, then the buffers' memory.
struct Restes_Image {
    Tableaux_Piece tableaux;
    std::unique_ptr<Contexte_Hors_Ecran> contexte;
};

} // namespace

Image_Rendue Rend_Image(const Demande_Image& demande, Contexte_A_Venir* a_venir) {
    Image_Rendue image;
    // The buffers may be made over memory of the arrays' own: it outlives the context.
    Restes_Image restes;
    Tableaux_Piece& tableaux = restes.tableaux;
    std::unique_ptr<Contexte_Hors_Ecran>& contexte = restes.contexte;
    auto debut = std::chrono::steady_clock::now();
    if (a_venir != nullptr && a_venir->Largeur() == demande.Largeur &&
        a_venir->Hauteur() == demande.Hauteur) {
        contexte = a_venir->Prend();
        image.Secondes_Attente = Depuis(debut);
        image.Secondes_Contexte = a_venir->Secondes();
    } else {
        contexte = std::make_unique<Contexte_Hors_Ecran>(demande.Largeur, demande.Hauteur);
        image.Secondes_Contexte = image.Secondes_Attente = Depuis(debut);
    }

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
    // A large part is drawn in parts side by side, whose contexts are made while its buffers are.
    const int parties = Profondeur_Normalisee()
                            ? Parties_Utiles(Piece, demande.Mode, std::thread::hardware_concurrency())
                            : 0;
    std::optional<Trame_En_Parties> en_parties;
    if (parties > 0) {
        en_parties.emplace(*contexte, parties);
    }
    if (en_parties && Prepare_Tableaux(tableaux, Piece, demande.Mode) &&
        Longueur_Envoi(tableaux, demande.Mode) > 0) {
        // The other parts' contexts get this one's state, its projection (fitted to the part or
        // not) loaded as it is held.
        std::array<GLdouble, 16> projection{};
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        const std::function<void()> etat = [&] {
            Init_Etat_GL(demande.Largeur + bord, demande.Hauteur + bord, 1.0, demande.Lumiere,
                         demande.Projection_Choisie);
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(projection.data());
            glMatrixMode(GL_MODELVIEW);
        };
        image.Octets = en_parties->Dessine(etat, demande.Grille, tableaux, Piece, demande.Mode);
        image.Parties = parties;
    } else {
        // The window's own frame, as it draws it.
        en_parties.reset();
        Dessine_Trame(
            demande.Grille, [&] { Dessine_Piece_Tableaux(tableaux, Piece, demande.Mode); },
            [&] { image.Octets = contexte->Lit_Couleurs(); });
    }
    if (image.Octets.size() !=
        static_cast<std::size_t>(demande.Largeur) * static_cast<std::size_t>(demande.Hauteur) * 4) {
        throw Echec_Contexte("the picture could not be read back");
    }
    image.Secondes_Trame = Depuis(debut);
    image.Largeur = demande.Largeur;
    image.Hauteur = demande.Hauteur;
    // Releasing the renderer (its threads, its bins, the buffers' hundred MB for a large part) takes
    // as long as writing the PNG file: both at once.
    contexte->Lache();
    image.Liberation = std::async(std::launch::async, [r = std::move(restes)]() mutable {
        r.contexte->Rend_Courant();
        Libere_Tableaux(r.tableaux);
        // Here, not where the task is kept, which may be the caller's thread.
        r.contexte.reset();
        r.tableaux = Tableaux_Piece{};
    });
    return image;
}
