#pragma once
// A picture of the loaded part drawn offscreen by the window's own frame functions: the state of a
// new context, the frame routine, the mesh from vertex arrays, all as the view draws them.

#include "render/Affichage.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Etat_GL.h"

#include <cstdint>
#include <future>
#include <vector>

// The view in the window as it opens: its outer size, which is its viewport, and the border inside
// it. What the view shows is its drawable, the outer size less the border on each side, at the
// viewport's bottom left corner: the viewport reaches twice the border past its right and top.
inline constexpr int Largeur_Vue_Depart = 965;
inline constexpr int Hauteur_Vue_Depart = 433;
inline constexpr int Bord_Vue = 2;

struct Demande_Image {
    // The picture, in device pixels: the drawable of a view of this size plus its border, or
    // with Cadre_Piece the whole viewport.
    int Largeur = Largeur_Vue_Depart - 2 * Bord_Vue;
    int Hauteur = Hauteur_Vue_Depart - 2 * Bord_Vue;
    std::int16_t Mode = Valeur(Affichage::Trait_Cache); // as the option buttons open
    bool Grille = true;                                 // as the check box opens
    Position_Lumiere Lumiere{650, 3300, -1000};         // as the light bars open
    // Fit to the part (Cadre_Sur_Piece) instead of the view's own fit, with this margin in pixels,
    // on a viewport of the picture's own size.
    bool Cadre_Piece = false;
    double Marge_Cadre = 1.0;
    Projection Projection_Choisie = Projection::Perspective; // as the view opens
};

struct Image_Rendue {
    int Largeur = 0;
    int Hauteur = 0;
    std::vector<std::uint8_t> Octets; // RGBA, rows bottom first; alpha 0 where nothing was drawn
    double Secondes_Contexte = 0.0;   // making the context and its framebuffer
    double Secondes_Attente = 0.0;    // of which the drawing waited for (it may be made meanwhile)
    double Secondes_Trame = 0.0;      // the state, the fit, the frame and reading it back
    int Parties = 1;                  // the frame was drawn in this many parts side by side
    // The context and the mesh's buffers, released on a thread of their own once the pixels are
    // read: destroying the picture waits for it.
    std::future<void> Liberation;
};

// Draws Piece under the view state as it is now (Vue_Courante) into an offscreen context made for
// the picture: `a_venir` when it is of the picture's size, else one made now. Throws Echec_Contexte
// when no context can be had.
Image_Rendue Rend_Image(const Demande_Image& demande, Contexte_A_Venir* a_venir = nullptr);
