#include "render/Selection_Groupes.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Fin_Candidates.h"
#include "render/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sends facets [a, b) of the candidates from a client array of their vertices as 32-bit floats, as
// the facet-by-facet pass narrows them, in one draw: triangles, or in wireframe one loop each.
void Envoie(const Geometrie& G, Affichage affichage, const std::vector<std::int32_t>& liste, std::size_t a,
            std::size_t b) {
    if (a >= b) {
        return;
    }
    const Point3D* sommets = G.Sommets.Donnees();
    std::vector<GLfloat> xyz(9 * (b - a));
    for (std::size_t k = a; k < b; ++k) {
        const Point3D* s = sommets + 3 * static_cast<std::int64_t>(liste[k]);
        for (int j = 0; j < 3; ++j) {
            GLfloat* f = &xyz[9 * (k - a) + 3 * j];
            f[0] = static_cast<GLfloat>(s[j].X);
            f[1] = static_cast<GLfloat>(s[j].Y);
            f[2] = static_cast<GLfloat>(s[j].Z);
        }
    }
    glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    const auto n = static_cast<GLsizei>(b - a);
    if (affichage == Affichage::Fil_De_Fer) {
        std::vector<GLint> debuts(b - a);
        for (std::size_t k = 0; k < debuts.size(); ++k) {
            debuts[k] = static_cast<GLint>(3 * k);
        }
        const std::vector<GLsizei> comptes(b - a, 3);
        glMultiDrawArrays(GL_LINE_LOOP, debuts.data(), comptes.data(), n);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 3 * n);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// What the pass with a name per facet leaves current once its facets are sent (Termine_Candidates),
// without the hidden-line outlines, which have no name: the last drawable facet's normal and colour,
// then black for the outlines of a complete hidden-line mesh; a failure where that pass fails.
void Termine(const Maillage& M, Affichage affichage, const Etendue_Piece& e) {
    const std::int64_t d = e.Dessinables;
    if (d > 0) {
        Normale_GL(M.Geometrie.Normales.Donnees()[d - 1]);
        Couleur_Facette(static_cast<std::int32_t>(d), Num_Selection, M.Couleur);
    }
    if (!e.Complete()) {
        Echoue(e.Cause_Fin());
    }
    if (affichage == Affichage::Trait_Cache) {
        glColor3f(0, 0, 0);
    }
}

} // namespace

void Dessine_Groupes(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                     Groupes_Selection& groupes, std::size_t groupes_max) {
    groupes = Groupes_Selection{};
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    double projection[16];
    double modele[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    groupes.candidates = Facettes_Candidates(blocs, G, projection, modele);
    const std::vector<std::int32_t>& liste = groupes.candidates.Facettes;
    // As many groups as facets in each, so that the two rounds send about as many names, within the
    // number of groups allowed.
    const std::size_t n = liste.size();
    groupes.taille =
        std::max<std::size_t>({1, static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n)))),
                               (n + groupes_max - 1) / groupes_max});
    const Affichage affichage = Affichage_De(mode);
    for (std::size_t g = 0; g < groupes.Nombre(); ++g) {
        glPushName(static_cast<GLuint>(g + 1));
        Envoie(G, affichage, liste, g * groupes.taille, std::min(liste.size(), (g + 1) * groupes.taille));
        glPopName();
    }
    Termine(M, affichage, groupes.candidates.Etendue);
}

void Dessine_Groupe(const Maillage& M, const std::int16_t& mode, const Groupes_Selection& groupes,
                    std::size_t g) {
    const std::vector<std::int32_t>& liste = groupes.candidates.Facettes;
    const Affichage affichage = Affichage_De(mode);
    const std::size_t fin = std::min(liste.size(), (g + 1) * groupes.taille);
    for (std::size_t k = g * groupes.taille; k < fin; ++k) {
        glPushName(static_cast<GLuint>(liste[k] + 1));
        Envoie(M.Geometrie, affichage, liste, k, k + 1);
        glPopName();
    }
    Termine(M, affichage, groupes.candidates.Etendue);
}
