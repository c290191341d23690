#include "render/Selection_Restreinte.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Blocs_Facettes.h"
#include "render/Envoi_Sommets.h"
#include "render/OpenGL.h"

#include <GL/gl.h>

namespace {

void Normale(const Point3D& N) {
    glNormal3f(static_cast<GLfloat>(N.X), static_cast<GLfloat>(N.Y), static_cast<GLfloat>(N.Z));
}

} // namespace

void Dessine_Piece_Restreinte(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                              std::int64_t& envoyees) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    double projection[16];
    double modele[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    const Candidates c = Facettes_Candidates(blocs, G, projection, modele);

    const Affichage affichage = Affichage_De(mode);
    const GLenum primitive = affichage == Affichage::Fil_De_Fer ? GL_LINE_LOOP : GL_TRIANGLES;
    const Envoi_Sommets envoi;
    const Point3D* normales = G.Normales.Donnees();
    const Point3D* sommets = G.Sommets.Donnees();
    for (const std::int32_t i : c.Facettes) {
        const Point3D* s = sommets + 3 * static_cast<std::int64_t>(i);
        glPushName(static_cast<GLuint>(i + 1));
        Normale(normales[i]);
        envoi.Facette(primitive, s);
        glPopName();
    }
    envoyees = static_cast<std::int64_t>(c.Facettes.size());
    const std::int64_t d = c.Etendue.Dessinables;
    if (d > 0) {
        // What the whole mesh leaves current: the last facet's normal and colour.
        Normale(normales[d - 1]);
        Couleur_Facette(static_cast<std::int32_t>(d), Num_Selection, M.Couleur);
    }
    if (!c.Etendue.Complete()) {
        Echoue(c.Etendue.Cause_Fin());
    }
    if (affichage == Affichage::Trait_Cache) {
        glColor3f(0, 0, 0);
        for (const std::int32_t i : c.Facettes) {
            const Point3D* s = sommets + 3 * static_cast<std::int64_t>(i);
            envoi.Facette(GL_LINE_LOOP, s);
        }
    }
}
