#include "render/Tableaux_Piece.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Etendue_Piece.h"
#include "render/OpenGL.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <QOpenGLContext>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The buffer of the current mesh in the context it was made in. One context draws at a time, so
// one set of arrays is kept; a new mesh or a new context replaces it.
struct Tableaux {
    QOpenGLContext* contexte = nullptr;
    Cle_Piece cle;
    bool fait = false;  // built for `cle` in `contexte`
    bool refus = false; // the buffer could not be made for `cle`: draw facet by facet
    GLuint tampon = 0;
    Etendue_Piece etendue;
    Point3D derniere_normale;
    std::vector<GLint> debuts; // facet k's outline starts at vertex 3k
    std::vector<GLsizei> comptes;
};

Tableaux tableaux;

constexpr std::size_t Flottants_Par_Facette = 9;

const void* Decalage(std::size_t octets) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(octets));
}

// Errors are looked at only around the making of the buffer, where running out of memory must not
// leave a buffer half made; the frame itself never queries them.
void Vide_Erreurs() {
    for (int k = 0; k < 32 && glGetError() != GL_NO_ERROR; ++k) {
    }
}

void Remplit(float* positions, float* normales, const Geometrie& G, std::int64_t d) {
    const Point3D* s = G.Sommets.Donnees();
    const Point3D* n = G.Normales.Donnees();
    for (std::int64_t i = 0; i < d; ++i) {
        const auto N = n[i];
        for (int j = 0; j < 3; ++j) {
            const Point3D& P = s[3 * i + j];
            *positions++ = static_cast<float>(P.X);
            *positions++ = static_cast<float>(P.Y);
            *positions++ = static_cast<float>(P.Z);
            *normales++ = static_cast<float>(N.X);
            *normales++ = static_cast<float>(N.Y);
            *normales++ = static_cast<float>(N.Z);
        }
    }
}

// Builds the buffer for G in the current context; false when it cannot be made.
bool Construit(const Geometrie& G, QOpenGLContext* contexte) {
    if (tableaux.contexte != contexte) {
        tableaux.tampon = 0; // the name belonged to a context that is gone
        tableaux.contexte = contexte;
    }
    tableaux.fait = false;
    tableaux.refus = false;
    tableaux.cle = Cle_De(G);
    tableaux.etendue = Etendue_Dessinable(G);
    const std::int64_t d = tableaux.etendue.Dessinables;
    tableaux.derniere_normale = d > 0 ? G.Normales.Donnees()[d - 1] : Point3D{};

    const std::size_t flottants = static_cast<std::size_t>(d) * Flottants_Par_Facette;
    const std::size_t octets = 2 * flottants * sizeof(float);
    tableaux.debuts.resize(static_cast<std::size_t>(d));
    tableaux.comptes.assign(static_cast<std::size_t>(d), 3);
    for (std::int64_t i = 0; i < d; ++i) {
        tableaux.debuts[static_cast<std::size_t>(i)] = static_cast<GLint>(3 * i);
    }
    if (d == 0) {
        tableaux.fait = true;
        return true;
    }
    Vide_Erreurs();
    if (tableaux.tampon == 0) {
        glGenBuffers(1, &tableaux.tampon);
    }
    glBindBuffer(GL_ARRAY_BUFFER, tableaux.tampon);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(octets), nullptr, GL_STATIC_DRAW);
    bool bon = glGetError() == GL_NO_ERROR;
    if (bon) {
        // Filled in place: no second copy of the arrays is made in client memory.
        auto* p = static_cast<float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(octets),
                                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (p != nullptr) {
            Remplit(p, p + flottants, G, d);
            bon = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        } else {
            bon = false;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!bon) {
        // Out of memory, or no buffer: keep no half-filled buffer around.
        glDeleteBuffers(1, &tableaux.tampon);
        tableaux.tampon = 0;
        tableaux.refus = true;
        tableaux.debuts = {};
        tableaux.comptes = {};
        return false;
    }
    tableaux.fait = true;
    return true;
}

// Draws facets [a, b) in the primitive, all in the colour of facet a.
void Dessine_Suite(const Maillage& M, GLenum primitive, std::int64_t a, std::int64_t b) {
    if (a >= b) {
        return;
    }
    Couleur_Facette(static_cast<std::int32_t>(a + 1), Num_Selection, M.Couleur);
    if (primitive == GL_TRIANGLES) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * a), static_cast<GLsizei>(3 * (b - a)));
    } else {
        glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data() + a, tableaux.comptes.data() + a,
                          static_cast<GLsizei>(b - a));
    }
}

} // namespace

void Oublie_Tableaux_Piece() {
    tableaux = Tableaux{};
}

void Dessine_Piece_Tableaux(const Maillage& M, const std::int16_t& mode) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    QOpenGLContext* contexte = QOpenGLContext::currentContext();
    const bool a_jour = tableaux.contexte == contexte && tableaux.cle == Cle_De(G);
    if (contexte == nullptr || (a_jour && tableaux.refus) ||
        (!(a_jour && tableaux.fait) && !Construit(G, contexte))) {
        Dessine_Piece(M, mode);
        return;
    }

    const std::int64_t d = tableaux.etendue.Dessinables;
    if (d > 0) {
        const GLenum primitive = mode == 2 ? GL_LINE_LOOP : GL_TRIANGLES;
        glBindBuffer(GL_ARRAY_BUFFER, tableaux.tampon);
        glVertexPointer(3, GL_FLOAT, 0, Decalage(0));
        glNormalPointer(GL_FLOAT, 0,
                        Decalage(static_cast<std::size_t>(d) * Flottants_Par_Facette * sizeof(float)));
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // The selected facet, when it is among those drawn, splits the facets into three runs.
        const std::int64_t s = Num_Selection;
        if (s >= 1 && s <= d) {
            Dessine_Suite(M, primitive, 0, s - 1);
            Dessine_Suite(M, primitive, s - 1, s);
            Dessine_Suite(M, primitive, s, d);
        } else {
            Dessine_Suite(M, primitive, 0, d);
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        // After drawing from a normal array the current normal is undefined; the facet-by-facet
        // frame leaves the last facet's, which lights the outlines below and the next frame's grid.
        const Point3D& N = tableaux.derniere_normale;
        glNormal3f(static_cast<GLfloat>(N.X), static_cast<GLfloat>(N.Y), static_cast<GLfloat>(N.Z));
        if (mode == 1 && tableaux.etendue.Complete()) {
            glColor3f(0, 0, 0);
            glMultiDrawArrays(GL_LINE_LOOP, tableaux.debuts.data(), tableaux.comptes.data(),
                              static_cast<GLsizei>(d));
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (!tableaux.etendue.Complete()) {
        // As facet by facet: the mesh drawing ends at the first facet that cannot be drawn.
        Echoue(Code_Echec::Indice);
    }
}
