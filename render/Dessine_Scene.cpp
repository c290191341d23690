// The window's frame: the frame routine on the view, its buffers swapped at the end; the view's
// kept picture stands for the frames whose view did not change (Trame_Gardee).

#include "render/OpenGL.h"

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/Affichage.h"
#include "render/Contexte_Courant.h"
#include "render/Dessin_Partiel.h"
#include "render/Dessin_Tableaux.h"
#include "render/Etendue_Piece.h"
#include "render/Profondeur_Gardee.h"
#include "render/Ressources_GL.h"
#include "render/Sans_Echec.h"
#include "render/Scene.h"
#include "render/Surface_GL.h"
#include "render/Trame.h"
#include "render/Trame_Gardee.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// What a frame leaves current, kept with its picture, and whether the frame set it: the mesh sets
// both when it draws a facet, the grid its colour.
void Lit_Fin(Vue_GL& Pic, Trame_Gardee& t, const bool& grille) {
    glGetFloatv(GL_CURRENT_NORMAL, t.normale_fin.data());
    glGetFloatv(GL_CURRENT_COLOR, t.couleur_fin.data());
    const Tableaux_Piece& tableaux = Pic.Ressources().Tableaux();
    std::int64_t d = 0;
    if (tableaux.fait && tableaux.contexte == Contexte_Courant() && tableaux.cle == t.cle.piece) {
        d = tableaux.etendue.Dessinables;
    } else {
        Sans_Echec([&] {
            d = Piece.Geometrie.Nb_Facettes > 0 ? Etendue_Dessinable(Piece.Geometrie).Dessinables : 0;
        });
    }
    t.fixe_normale = d > 0;
    t.fixe_couleur = d > 0 || grille;
}

// The kept picture presented as the frame it holds: no mesh is drawn.
void Presente_Trame(Vue_GL& Pic, Trame_Gardee& t) {
    t.derniere = Facon_Trame::Presentee;
    Restaure_Trame(t);
    if (t.fixe_normale) {
        glNormal3fv(t.normale_fin.data());
    }
    if (t.fixe_couleur) {
        glColor4fv(t.couleur_fin.data());
    }
    // The matrices at the swap are a frame's.
    Place_Vue();
    Sans_Echec([&] { plateforme::swap_buffers(Pic.Contexte_Peripherique()); });
    Sans_Echec([] { glLoadIdentity(); });
}

// The frame for a new selected facet over the kept picture of the same view: the pixels the facet
// that loses its blue and the one that gains it can colour are cleared and drawn again with
// everything that can reach them, in the frame's order, and the rest stays as kept. The scissor
// changes which fragments are written, not their values, so these pixels are those of a whole frame.
void Dessine_Selection(Vue_GL& Pic, Trame_Gardee& t, const Cle_Trame& cle, const bool& grille,
                       const std::int16_t& mode) {
    Place_Vue();
    double modele[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    glLoadIdentity();
    double projection[16];
    std::copy(cle.projection.begin(), cle.projection.end(), projection);
    const Geometrie& G = Piece.Geometrie;
    // In wireframe a facet's colour is that of its outline, elsewhere that of its fill.
    const bool contour = Affichage_De(mode) == Affichage::Fil_De_Fer;
    Rectangle_Ecran r =
        Rectangle_Facette(G, t.selection, modele, projection, cle.viewport, cle.dessinable, contour);
    r.Ajoute(Rectangle_Facette(G, Num_Selection, modele, projection, cle.viewport, cle.dessinable, contour));
    if (r.Vide()) {
        // Neither facet is drawn: one pixel drawn again leaves what a frame leaves current.
        r = Rectangle_Ecran{0, 0, 1, 1};
    }
    double restreinte[16];
    Projection_Rectangle(r, cle.viewport, projection, restreinte);
    // The facets the kept depth hides everywhere they reach take no part.
    Profondeur_Rectangle profondeur;
    const bool masque = t.profondeur_lue && Profondeur_Masque() &&
                        t.profondeur.size() == static_cast<std::size_t>(t.taille[0]) * t.taille[1];
    if (masque) {
        profondeur.z = t.profondeur.data();
        profondeur.largeur = t.taille[0];
        profondeur.r = r;
        profondeur.projection = cle.projection;
        profondeur.viewport = cle.viewport;
        glGetDoublev(GL_DEPTH_RANGE, profondeur.plage.data());
    }

    Restaure_Trame(t);
    glScissor(r.X0, r.Y0, r.X1 - r.X0, r.Y1 - r.Y0);
    glEnable(GL_SCISSOR_TEST);
    bool garde = false;
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Dessine_Trame(
        grille,
        [&] {
            Dessine_Piece_Partielle(Pic.Ressources().Blocs(), Piece, mode, restreinte,
                                    masque ? &profondeur : nullptr);
        },
        [&] {
            glDisable(GL_SCISSOR_TEST);
            garde = Garde_Rectangle(t, cle, r.X0, r.Y0, r.X1 - r.X0, r.Y1 - r.Y0);
            plateforme::swap_buffers(Pic.Contexte_Peripherique());
        });
    glDisable(GL_SCISSOR_TEST);
    t.valide = garde;
    t.selection = Num_Selection;
    t.derniere = Facon_Trame::Selection;
    Lit_Fin(Pic, t, grille);
}

} // namespace

void Dessine_Scene_Avec(Vue_GL& Pic, const bool& grille, const std::function<void()>& piece) {
    // The frame is drawn on the drawable the view's surface has now, which the one swapped at the
    // end must be.
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Dessine_Trame(grille, piece, [&] { plateforme::swap_buffers(Pic.Contexte_Peripherique()); });
}

void Dessine_Scene(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    const auto piece = [&] { Dessine_Piece_Tableaux(Pic.Ressources().Tableaux(), Piece, mode); };
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Trame_Gardee& t = Pic.Ressources().Trame();
    t.derniere = Facon_Trame::Entiere;
    // A drawable not shown may hold nothing of what is drawn on it: no picture is kept from it.
    if (!Trame_Possible() || !Pic.Contexte_Peripherique().isExposed()) {
        Oublie_Trame(t);
        Dessine_Scene_Avec(Pic, grille, piece);
        Pic.Ressources().Restitution().Apres_Trame();
        return;
    }
    const Cle_Trame cle = Cle_Courante(t, Pic.Contexte_Peripherique(), grille, mode);
    if (t.valide && t.cle == cle) {
        if (t.selection == Num_Selection) {
            Presente_Trame(Pic, t);
            return;
        }
        // Translucent facets blend with what lies under them, and llvmpipe's blend of overlapping
        // translucent lines varies from one frame to the next: only a whole frame gives the picture
        // a whole frame gives.
        if (Alpha == 1) {
            Dessine_Selection(Pic, t, cle, grille, mode);
            return;
        }
    }
    // The first frame of a context may be drawn before the drawable has its size on the platform's
    // side, and the copy then reads nothing: a picture is kept from the next one on.
    const bool premiere = t.contexte != cle.contexte;
    bool garde = false;
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Dessine_Trame(grille, piece, [&] {
        const QSize d = Pic.Contexte_Peripherique().Taille_Dessinable();
        garde = Garde_Rectangle(t, cle, 0, 0, d.width(), d.height());
        t.profondeur_lue = false;
        if (garde) {
            Lit_Profondeur(t.profondeur, t.taille[0], t.taille[1]);
            t.profondeur_lue = true;
        }
        plateforme::swap_buffers(Pic.Contexte_Peripherique());
    });
    t.valide = garde && !premiere;
    t.cle = cle;
    t.selection = Num_Selection;
    Lit_Fin(Pic, t, grille);
    Pic.Ressources().Restitution().Apres_Trame();
}

void Dessine_Scene_Immediate(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    Dessine_Scene_Avec(Pic, grille, [&] { Dessine_Piece(Piece, mode); });
}
