// The mesh drawn facet by facet in immediate mode, and the facet colour.

#include "render/OpenGL.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Envoi_Sommets.h"
#include "render/Etendue_Piece.h"

#include <GL/gl.h>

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
