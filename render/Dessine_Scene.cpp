// The window's frame: the frame routine on the view, its buffers swapped at the end.

#include "render/OpenGL.h"

#include "model/Maillage.h"
#include "render/Dessin_Tableaux.h"
#include "render/Ressources_GL.h"
#include "render/Sans_Echec.h"
#include "render/Scene.h"
#include "render/Surface_GL.h"
#include "render/Trame.h"

void Dessine_Scene_Avec(Vue_GL& Pic, const bool& grille, const std::function<void()>& piece) {
    // The frame is drawn on the drawable the view's surface has now, which the one swapped at the
    // end must be.
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Dessine_Trame(grille, piece, [&] { plateforme::swap_buffers(Pic.Contexte_Peripherique()); });
}

void Dessine_Scene(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    Dessine_Scene_Avec(Pic, grille,
                       [&] { Dessine_Piece_Tableaux(Pic.Ressources().Tableaux(), Piece, mode); });
}

void Dessine_Scene_Immediate(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    Dessine_Scene_Avec(Pic, grille, [&] { Dessine_Piece(Piece, mode); });
}
