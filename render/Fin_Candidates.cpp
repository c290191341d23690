/*
 * Closes a candidate pass from the extent stored with the candidates, without scanning the mesh
 * again.
 */
#include "render/Fin_Candidates.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/OpenGL.h"

void Termine_Candidates(const Candidates& c, const Maillage& M, Affichage affichage,
                        const Envoi_Sommets& envoi) {
    const std::int64_t d = c.Etendue.Dessinables;
    if (d > 0) {
        // Arrays count from 0 and facet numbers from 1: with d = 5, the normal is element 4 and
        // the colour that of facet 5.
        Normale_GL(M.Geometrie.Normales.Donnees()[d - 1]);
        Couleur_Facette(static_cast<std::int32_t>(d), Num_Selection, M.Couleur);
    }
    if (!c.Etendue.Complete()) {
        Echoue(c.Etendue.Cause_Fin());
    }
    if (affichage == Affichage::Trait_Cache) {
        glColor3f(0, 0, 0);
        const Point3D* sommets = M.Geometrie.Sommets.Donnees();
        for (const std::int32_t i : c.Facettes) {
            envoi.Facette(GL_LINE_LOOP, sommets + 3 * static_cast<std::int64_t>(i));
        }
    }
}
