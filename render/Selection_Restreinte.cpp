/*
 * Draws the mesh for the selection pass from the candidates that Facettes_Candidates picks with
 * the current projection and modelview matrices, so both must be set beforehand. Each candidate
 * goes out under its own name, then Termine_Candidates ends the pass.
 */
#include "render/Selection_Restreinte.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Blocs_Facettes.h"
#include "render/Envoi_Sommets.h"
#include "render/Fin_Candidates.h"
#include "render/OpenGL.h"

#include <GL/gl.h>

void Dessine_Piece_Restreinte(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                              std::int64_t& envoyees) {
    const Geometrie& G = M.Geometrie;
    // An empty mesh leaves envoyees as the caller set it; Passe_Selection starts it at 0.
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
        // Names count from 1: index 0 goes out as 1, which leaves 0 to mean no facet.
        glPushName(static_cast<GLuint>(i + 1));
        Normale_GL(normales[i]);
        envoi.Facette(primitive, s);
        glPopName();
    }
    envoyees = static_cast<std::int64_t>(c.Facettes.size());
    Termine_Candidates(c, M, affichage, envoi);
}
