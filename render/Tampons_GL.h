#pragma once
// The GL buffer objects a mesh is drawn from in one context, made over memory of ours or of GL's
// and deleted: the vertices (positions, then the normal repeated at each vertex), the triangles'
// indices and the outlines' indices.
// Beside it: Conversion_Tableaux writes their values, Dessin_Tableaux draws from them.

#include "model/Maillage.h"
#include "render/Zone_Memoire.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

struct Tampons_GL {
    GLuint sommets = 0;
    GLuint indices = 0;
    GLuint lignes = 0;
    // Memory of ours the buffers use in place, when the driver takes client memory as a buffer's
    // storage; it must outlive every use GL makes of them.
    Zone_Memoire zone;
};

// Makes the buffers of facets [0, d) of G in the current context (d >= 1). False when they cannot
// be made (out of memory); then no buffer is kept.
bool Construit_Tampons(Tampons_GL& t, const Geometrie& G, std::int64_t d);

// Deletes the buffers in the current context, once GL is done with the memory they use.
void Libere_Tampons(Tampons_GL& t);

// Forgets buffers whose context is gone with them.
void Oublie_Tampons(Tampons_GL& t);

// Whether client memory may be used when the driver offers it (true at start). Tests turn it off to
// draw from buffers of GL's own memory, as with a driver that offers none.
void Autorise_Memoire_Cliente(bool oui);
