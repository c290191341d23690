#include "render/Dessin_Tableaux.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Contexte_Courant.h"
#include "render/Conversion_Tableaux.h"
#include "render/Etendue_Piece.h"
#include "render/OpenGL.h"
#include "render/Tampons_GL.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

const void* Decalage(std::size_t octets) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(octets));
}

// Builds the buffers for G in the current context; false when they cannot be made.
bool Construit(Tableaux_Piece& tableaux, const Geometrie& G, const void* contexte) {
    if (tableaux.contexte != contexte) {
        // The buffers belonged to a context that is gone.
        Oublie_Tampons(tableaux.tampons);
        tableaux.contexte = contexte;
    }
    tableaux.fait = false;
    tableaux.refus = false;
    tableaux.cle = Cle_De(G);
    tableaux.etendue = Etendue_Dessinable(G);
    const std::int64_t d = tableaux.etendue.Dessinables;
    tableaux.derniere_normale = d > 0 ? G.Normales.Donnees()[d - 1] : Point3D{};
    if (d == 0) {
        Libere_Tampons(tableaux.tampons);
        tableaux.fait = true;
        return true;
    }
    // Vertex numbers and counts are 32-bit in GL.
    bool bon = d <= std::numeric_limits<GLint>::max() / 6;
    if (bon) {
        tableaux.debuts.reserve(static_cast<std::size_t>(d));
        tableaux.comptes.reserve(static_cast<std::size_t>(d));
        for (auto i = static_cast<std::int64_t>(tableaux.debuts.size()); i < d; ++i) {
            tableaux.debuts.push_back(static_cast<GLint>(3 * i));
            tableaux.comptes.push_back(3);
        }
        bon = Construit_Tampons(tableaux.tampons, G, d);
    }
    if (!bon) {
        // Out of memory, or too large for GL: no buffer, half-filled or of an earlier mesh, is kept.
        Libere_Tampons(tableaux.tampons);
        tableaux.refus = true;
        tableaux.debuts = {};
        tableaux.comptes = {};
        return false;
    }
    tableaux.fait = true;
    return true;
}

// How the triangles of a run are sent: their corners shared through the index buffer, or each
// facet's own three vertices.
enum class Envoi { Lignes, Triangles_Partages, Triangles };

// Draws facets [a, b) all in the colour of facet a.
void Dessine_Suite(const Tableaux_Piece& tableaux, const Maillage& M, Envoi envoi, std::int64_t a,
                   std::int64_t b) {
    if (a >= b) {
        return;
    }
    Couleur_Facette(static_cast<std::int32_t>(a + 1), Num_Selection, M.Couleur);
    switch (envoi) {
    case Envoi::Triangles_Partages:
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(3 * tableaux.etendue.Dessinables - 1),
                            static_cast<GLsizei>(3 * (b - a)), GL_UNSIGNED_INT,
                            Decalage(static_cast<std::size_t>(3 * a) * sizeof(std::uint32_t)));
        break;
    case Envoi::Triangles:
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * a), static_cast<GLsizei>(3 * (b - a)));
        break;
    case Envoi::Lignes:
        glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data() + a, tableaux.comptes.data() + a,
                          static_cast<GLsizei>(b - a));
        break;
    }
}

// Shared corners light each triangle by its last vertex only, which is what flat shading does;
// under any other shading each facet's own vertices are sent.
Envoi Envoi_Triangles() {
    GLint ombrage = GL_FLAT;
    glGetIntegerv(GL_SHADE_MODEL, &ombrage);
    return ombrage == GL_FLAT ? Envoi::Triangles_Partages : Envoi::Triangles;
}

} // namespace

void Libere_Tableaux(Tableaux_Piece& tableaux) {
    if (tableaux.contexte != nullptr && Contexte_Courant() == tableaux.contexte) {
        Libere_Tampons(tableaux.tampons);
    }
}

void Dessine_Piece_Tableaux(Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    const void* contexte = Contexte_Courant();
    const bool a_jour = tableaux.contexte == contexte && tableaux.cle == Cle_De(G);
    if (contexte == nullptr || (a_jour && tableaux.refus) ||
        (!(a_jour && tableaux.fait) && !Construit(tableaux, G, contexte))) {
        Dessine_Piece(M, mode);
        return;
    }

    const std::int64_t d = tableaux.etendue.Dessinables;
    if (d > 0) {
        const Affichage affichage = Affichage_De(mode);
        const Envoi envoi = affichage == Affichage::Fil_De_Fer ? Envoi::Lignes : Envoi_Triangles();
        glBindBuffer(GL_ARRAY_BUFFER, tableaux.tampons.sommets);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tableaux.tampons.indices);
        glVertexPointer(3, GL_FLOAT, 0, Decalage(0));
        glNormalPointer(GL_FLOAT, 0,
                        Decalage(static_cast<std::size_t>(d) * Flottants_Par_Facette * sizeof(float)));
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // The selected facet, when it is among those drawn, splits the facets into three runs.
        const std::int64_t s = Num_Selection;
        if (s >= 1 && s <= d) {
            Dessine_Suite(tableaux, M, envoi, 0, s - 1);
            Dessine_Suite(tableaux, M, envoi, s - 1, s);
            Dessine_Suite(tableaux, M, envoi, s, d);
        } else {
            Dessine_Suite(tableaux, M, envoi, 0, d);
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        // After drawing from a normal array the current normal is undefined; the facet-by-facet
        // frame leaves the last facet's, which lights the outlines below and the next frame's grid.
        const Point3D& N = tableaux.derniere_normale;
        glNormal3f(static_cast<GLfloat>(N.X), static_cast<GLfloat>(N.Y), static_cast<GLfloat>(N.Z));
        if (affichage == Affichage::Trait_Cache && tableaux.etendue.Complete()) {
            glColor3f(0, 0, 0);
            if (envoi == Envoi::Triangles_Partages) {
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tableaux.tampons.lignes);
                glDrawRangeElements(GL_LINES, 0, static_cast<GLuint>(3 * d - 1), static_cast<GLsizei>(6 * d),
                                    GL_UNSIGNED_INT, Decalage(0));
            } else {
                glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data(), tableaux.comptes.data(),
                                  static_cast<GLsizei>(d));
            }
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (!tableaux.etendue.Complete()) {
        // As facet by facet: the mesh drawing ends at the first facet that cannot be drawn.
        Echoue(tableaux.etendue.Cause_Fin());
    }
}
