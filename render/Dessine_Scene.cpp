#include "render/OpenGL.h"

#include "geometry/Echec.h"
#include "geometry/Nombres.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Dessin_Tableaux.h"
#include "render/Envoi_Sommets.h"
#include "render/Etendue_Piece.h"
#include "render/Ressources_GL.h"
#include "render/Scene.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <exception>
#include <vector>

namespace {

// Runs one step of the frame; a step that fails is abandoned silently and the frame goes on.
template <typename Etape> void Sans_Echec(Etape&& etape) noexcept {
    try {
        etape();
    } catch (const Echec&) {
    } catch (const std::exception&) {
    }
}

void Dessine_Grille() {
    const double p = Grille_Pas;
    double r = 0;
    Sans_Echec([&] { r = Divise(Grille_Taille, Grille_Pas); });
    std::vector<GLfloat> sommets;
    const auto ajoute = [&](double x, double y) {
        sommets.insert(sommets.end(), {static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0});
    };
    for (double i = -r; i <= r; i += 10) {
        ajoute(p * i, -p * r);
        ajoute(p * i, p * r);
    }
    for (double i = -r; i <= r; i += 10) {
        ajoute(-p * r, p * i);
        ajoute(p * r, p * i);
    }
    glColor3d(1, 1, 1);
    const Envoi_Sommets envoi;
    envoi.Sommets(GL_LINES, sommets.data(), static_cast<GLsizei>(sommets.size() / 3));
}

} // namespace

void Couleur_Facette(const std::int32_t& numero, const std::int32_t& selection, const Couleur& C) {
    if (numero == selection) {
        glColor4f(0, 0, 1, Alpha);
    } else {
        glColor4f(static_cast<GLfloat>(C.R / 255.0), static_cast<GLfloat>(C.G / 255.0),
                  static_cast<GLfloat>(C.B / 255.0), Alpha);
    }
}

void Dessine_Piece(const Maillage& M, const std::int16_t& mode) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    const Affichage affichage = Affichage_De(mode);
    const GLenum primitive = affichage == Affichage::Fil_De_Fer ? GL_LINE_LOOP : GL_TRIANGLES;
    // The arrays are checked once per frame: drawing stops at the first facet that lacks its
    // normal or one of its three vertices, or whose values do not fit 32-bit floats.
    const Etendue_Piece etendue = Etendue_Dessinable(G);
    const Envoi_Sommets envoi;
    const Point3D* normales = G.Normales.Donnees();
    const Point3D* sommets = G.Sommets.Donnees();

    for (std::int64_t i = 0; i < etendue.Dessinables; ++i) {
        Couleur_Facette(static_cast<std::int32_t>(i + 1), Num_Selection, M.Couleur);
        glPushName(static_cast<GLuint>(i + 1));
        glNormal3f(static_cast<GLfloat>(normales[i].X), static_cast<GLfloat>(normales[i].Y),
                   static_cast<GLfloat>(normales[i].Z));
        envoi.Facette(primitive, sommets + 3 * i);
        glPopName();
    }
    if (!etendue.Complete()) {
        Echoue(etendue.Cause_Fin());
    }

    if (affichage == Affichage::Trait_Cache) {
        for (std::int64_t i = 0; i < etendue.Facettes; ++i) {
            glColor3f(0, 0, 0);
            envoi.Facette(GL_LINE_LOOP, sommets + 3 * i);
        }
    }
}

void Dessine_Scene_Avec(Vue_GL& Pic, const bool& grille, const std::function<void()>& piece) {
    // The frame is drawn on the drawable the view's surface has now, which the one swapped at the
    // end must be.
    Sans_Echec([&] { plateforme::renew_current(Pic.Contexte_Peripherique()); });
    Sans_Echec([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    Sans_Echec([] { glLoadIdentity(); });
    Sans_Echec([] { gluLookAt(20, 0, 0, 0, 0, 0, 0, 0, 20); });
    Sans_Echec([] { glRotatef(Rot_Y, 0, 1, 0); });
    Sans_Echec([] { glRotatef(Rot_X, 1, 0, 0); });
    Sans_Echec([] { glRotatef(Rot_Z, 0, 0, 1); });
    Sans_Echec([] {
        const float h = Vers_Simple(double{Trans_H} * Echelle);
        const float v = Vers_Simple(double{Trans_V} * Echelle);
        glTranslatef(h, h, v);
    });
    Sans_Echec([] { glScalef(Echelle, Echelle, Echelle); });
    if (grille) {
        Sans_Echec(Dessine_Grille);
    }
    Sans_Echec([] { glPushMatrix(); });
    Sans_Echec(piece);
    Sans_Echec([] { glPopMatrix(); });
    Sans_Echec([&] { plateforme::swap_buffers(Pic.Contexte_Peripherique()); });
    Sans_Echec([] { glLoadIdentity(); });
}

void Dessine_Scene(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    Dessine_Scene_Avec(Pic, grille,
                       [&] { Dessine_Piece_Tableaux(Pic.Ressources().Tableaux(), Piece, mode); });
}

void Dessine_Scene_Immediate(Vue_GL& Pic, const bool& grille, const std::int16_t& mode) {
    Dessine_Scene_Avec(Pic, grille, [&] { Dessine_Piece(Piece, mode); });
}
