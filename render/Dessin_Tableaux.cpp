#include "render/Dessin_Tableaux.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Contexte_Courant.h"
#include "render/Conversion_Compacte.h"
#include "render/Conversion_Tableaux.h"
#include "render/Etendue_Piece.h"
#include "render/OpenGL.h"
#include "render/Tampons_GL.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

const void* Decalage(std::size_t octets) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(octets));
}

// Builds the compact buffers for G in the current context; false when they cannot be made.
bool Construit(Tableaux_Piece& tableaux, const Geometrie& G, const void* contexte) {
    if (tableaux.contexte != contexte) {
        // The buffers belonged to a context that is gone.
        Oublie_Tampons(tableaux.tampons);
        Oublie_Tampons(tableaux.tampons_par_facette);
        tableaux.contexte = contexte;
    }
    // Those of three vertices a facet are made again, for this mesh, when a frame needs them.
    Libere_Tampons(tableaux.tampons_par_facette);
    tableaux.fait_par_facette = false;
    tableaux.refus_par_facette = false;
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
    if (d > std::numeric_limits<GLint>::max() / 6 ||
        !Construit_Tampons(tableaux.tampons, Disposition::Compacte, G, d)) {
        // Out of memory, or too large for GL: no buffer, half-filled or of an earlier mesh, is kept.
        Libere_Tampons(tableaux.tampons);
        tableaux.refus = true;
        return false;
    }
    tableaux.fait = true;
    return true;
}

// Builds the buffers of three vertices a facet for the mesh the compact ones were built for, with
// each facet's outline; false when they cannot be made.
bool Construit_Par_Facette(Tableaux_Piece& tableaux, const Geometrie& G) {
    const std::int64_t d = tableaux.etendue.Dessinables;
    bool bon = true;
    try {
        tableaux.debuts.reserve(static_cast<std::size_t>(d));
        tableaux.comptes.reserve(static_cast<std::size_t>(d));
        for (auto i = static_cast<std::int64_t>(tableaux.debuts.size()); i < d; ++i) {
            tableaux.debuts.push_back(static_cast<GLint>(3 * i));
            tableaux.comptes.push_back(3);
        }
    } catch (const std::bad_alloc&) {
        bon = false;
    }
    bon = bon && Construit_Tampons(tableaux.tampons_par_facette, Disposition::Par_Facette, G, d);
    if (!bon) {
        Libere_Tampons(tableaux.tampons_par_facette);
        tableaux.refus_par_facette = true;
        tableaux.debuts = {};
        tableaux.comptes = {};
        return false;
    }
    tableaux.fait_par_facette = true;
    return true;
}

// How the triangles of a run are sent: their corners shared through the index buffer, or each
// facet's own three vertices.
enum class Envoi { Lignes, Triangles_Partages, Triangles };

// Indices sent between two flushes (measured best with llvmpipe, between 24 576 and 10^8).
constexpr std::int64_t Indices_Par_Envoi = 98304;

// Draws facets [a, b) of the compact buffers as `primitive`, block by block: the vertex arrays
// start at each block's first vertex, which its 16-bit indices count from.
void Dessine_Blocs(const Tampons_GL& t, GLenum primitive, std::int64_t a, std::int64_t b) {
    const GLuint tampon = primitive == GL_LINES ? t.lignes : t.indices;
    const std::int64_t par_facette = primitive == GL_LINES ? 6 : 3;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tampon);
    const auto& blocs = t.blocs;
    // The last block that starts at or before facet a.
    auto k = static_cast<std::size_t>(
        std::upper_bound(blocs.begin(), blocs.end(), a,
                         [](std::int64_t f, const Bloc_Compact& bloc) { return f < bloc.premiere_facette; }) -
        blocs.begin() - 1);
    for (; k < blocs.size() && blocs[k].premiere_facette < b; ++k) {
        const Bloc_Compact& bloc = blocs[k];
        const std::int64_t debut = std::max(a, bloc.premiere_facette);
        const std::int64_t fin = k + 1 < blocs.size() ? std::min(b, blocs[k + 1].premiere_facette) : b;
        if (debut >= fin) {
            continue;
        }
        const auto octet = static_cast<std::size_t>(bloc.premier_sommet) * sizeof(Sommet_Compact);
        glVertexPointer(3, GL_FLOAT, sizeof(Sommet_Compact),
                        Decalage(octet + offsetof(Sommet_Compact, position)));
        glNormalPointer(GL_FLOAT, sizeof(Sommet_Compact),
                        Decalage(octet + offsetof(Sommet_Compact, normale)));
        // A software renderer rasterises what it was sent on its own threads from a flush on,
        // while what follows is set up: a large mesh is sent in pieces of a few tens of thousands
        // of primitives, each flushed, rather than held whole in one command list (with llvmpipe,
        // a third off a hidden-line frame at 1M facets, and tens of megabytes off the heap). A
        // flush changes no pixel.
        const std::int64_t morceau = Indices_Par_Envoi / par_facette;
        for (std::int64_t x = debut; x < fin; x += morceau) {
            const std::int64_t y = std::min(fin, x + morceau);
            glDrawRangeElements(primitive, 0, static_cast<GLuint>(bloc.nombre_sommets - 1),
                                static_cast<GLsizei>(par_facette * (y - x)), GL_UNSIGNED_SHORT,
                                Decalage(static_cast<std::size_t>(par_facette * x) * sizeof(std::uint16_t)));
            glFlush();
        }
    }
}

// Draws facets [a, b) all in the colour of facet a.
void Dessine_Suite(const Tableaux_Piece& tableaux, const Maillage& M, Envoi envoi, std::int64_t a,
                   std::int64_t b) {
    if (a >= b) {
        return;
    }
    Couleur_Facette(static_cast<std::int32_t>(a + 1), Num_Selection, M.Couleur);
    switch (envoi) {
    case Envoi::Triangles_Partages:
        Dessine_Blocs(tableaux.tampons, GL_TRIANGLES, a, b);
        break;
    case Envoi::Triangles:
    case Envoi::Lignes:
        // In runs, flushed as the compact ones are.
        for (std::int64_t x = a; x < b; x += Indices_Par_Envoi / 3) {
            const std::int64_t y = std::min(b, x + Indices_Par_Envoi / 3);
            if (envoi == Envoi::Triangles) {
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * x), static_cast<GLsizei>(3 * (y - x)));
            } else {
                glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data() + x, tableaux.comptes.data() + x,
                                  static_cast<GLsizei>(y - x));
            }
            glFlush();
        }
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
        Libere_Tampons(tableaux.tampons_par_facette);
    }
}

bool Prepare_Tableaux(Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode) {
    const Geometrie& G = M.Geometrie;
    const void* contexte = Contexte_Courant();
    const bool a_jour = tableaux.contexte == contexte && tableaux.cle == Cle_De(G);
    if (contexte == nullptr || (a_jour && tableaux.refus) ||
        (!(a_jour && tableaux.fait) && !Construit(tableaux, G, contexte))) {
        return false;
    }
    // The wireframe and other shadings need the buffers of three vertices a facet too.
    const bool par_facette =
        Affichage_De(mode) == Affichage::Fil_De_Fer || Envoi_Triangles() != Envoi::Triangles_Partages;
    return tableaux.etendue.Dessinables == 0 || !par_facette || tableaux.fait_par_facette ||
           (!tableaux.refus_par_facette && Construit_Par_Facette(tableaux, G));
}

std::int64_t Longueur_Envoi(const Tableaux_Piece& tableaux, const std::int16_t& mode) {
    if (!tableaux.fait || !tableaux.etendue.Complete()) {
        return 0;
    }
    const std::int64_t d = tableaux.etendue.Dessinables;
    return Affichage_De(mode) == Affichage::Trait_Cache ? 2 * d : d;
}

void Envoie_Tableaux(const Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode,
                     Part_Envoi part) {
    const std::int64_t d = tableaux.etendue.Dessinables;
    if (d <= 0) {
        return;
    }
    const Affichage affichage = Affichage_De(mode);
    const Envoi envoi = affichage == Affichage::Fil_De_Fer ? Envoi::Lignes : Envoi_Triangles();
    if (envoi == Envoi::Triangles_Partages) {
        glBindBuffer(GL_ARRAY_BUFFER, tableaux.tampons.sommets);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, tableaux.tampons_par_facette.sommets);
        glVertexPointer(3, GL_FLOAT, 0, Decalage(0));
        glNormalPointer(GL_FLOAT, 0,
                        Decalage(static_cast<std::size_t>(d) * Flottants_Par_Facette * sizeof(float)));
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // The facets of the part; the selected facet, when it is among those drawn, splits them into
    // three runs.
    const std::int64_t a = std::clamp<std::int64_t>(part.Debut, 0, d);
    const std::int64_t b = std::clamp<std::int64_t>(part.Fin, a, d);
    const std::int64_t s = Num_Selection;
    if (s >= 1 && s <= d) {
        Dessine_Suite(tableaux, M, envoi, a, std::min(b, s - 1));
        Dessine_Suite(tableaux, M, envoi, std::max(a, s - 1), std::min(b, s));
        Dessine_Suite(tableaux, M, envoi, std::max(a, s), b);
    } else {
        Dessine_Suite(tableaux, M, envoi, a, b);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    // After drawing from a normal array the current normal is undefined; the facet-by-facet
    // frame leaves the last facet's, which lights the outlines below and the next frame's grid.
    const Point3D& N = tableaux.derniere_normale;
    glNormal3f(static_cast<GLfloat>(N.X), static_cast<GLfloat>(N.Y), static_cast<GLfloat>(N.Z));
    // The outlines of the part.
    const std::int64_t c = std::clamp<std::int64_t>(part.Debut - d, 0, d);
    const std::int64_t e = std::clamp<std::int64_t>(part.Fin - d, c, d);
    if (affichage == Affichage::Trait_Cache && tableaux.etendue.Complete() && c < e) {
        glColor3f(0, 0, 0);
        if (envoi == Envoi::Triangles_Partages) {
            Dessine_Blocs(tableaux.tampons, GL_LINES, c, e);
        } else {
            glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data() + c, tableaux.comptes.data() + c,
                              static_cast<GLsizei>(e - c));
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Dessine_Piece_Tableaux(Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode) {
    if (!(M.Geometrie.Nb_Facettes > 0)) {
        return;
    }
    if (!Prepare_Tableaux(tableaux, M, mode)) {
        Dessine_Piece(M, mode);
        return;
    }
    Envoie_Tableaux(tableaux, M, mode, Part_Envoi{0, 2 * tableaux.etendue.Dessinables});
    if (!tableaux.etendue.Complete()) {
        // As facet by facet: the mesh drawing ends at the first facet that cannot be drawn.
        Echoue(tableaux.etendue.Cause_Fin());
    }
}
