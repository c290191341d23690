#pragma once
// The GL buffer objects a mesh is drawn from in one context, made over memory of ours or of GL's
// and deleted. Two layouts: the compact one that flat-shaded frames read (the vertices the
// triangles and outlines name, each with its position and normal, and the indices of both), and
// the one of three vertices a facet, each with the facet's normal, that the wireframe and any
// other shading need.
// Beside it: Conversion_Compacte and Conversion_Tableaux write their values, Dessin_Tableaux draws
// from them.

#include "model/Maillage.h"
#include "render/Conversion_Compacte.h"
#include "render/Zone_Memoire.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <vector>

enum class Disposition {
    Compacte,   // Sommet_Compact records; 16-bit triangle and outline indices, in blocks
    Par_Facette // the positions of vertex 3k + j, then the normals at each: 9 floats a facet in each
};

struct Tampons_GL {
    GLuint sommets = 0;
    GLuint indices = 0; // compact: three a facet
    GLuint lignes = 0;  // compact: six a facet
    std::int64_t nombre_sommets = 0;
    std::vector<Bloc_Compact> blocs; // compact
    // Memory of ours the buffers use in place, when the driver takes client memory as a buffer's
    // storage; it must outlive every use GL makes of them.
    Zone_Memoire zone_sommets;
    Zone_Memoire zone_indices;
};

// Makes the buffers of facets [0, d) of G in the current context (d >= 1), in the layout asked.
// False when they cannot be made (out of memory); then no buffer is kept.
bool Construit_Tampons(Tampons_GL& t, Disposition disposition, const Geometrie& G, std::int64_t d);

// Deletes the buffers in the current context, once GL is done with the memory they use.
void Libere_Tampons(Tampons_GL& t);

// Forgets buffers whose context is gone with them.
void Oublie_Tampons(Tampons_GL& t);

// Whether client memory may be used when the driver offers it (true at start). Tests turn it off to
// draw from buffers of GL's own memory, as with a driver that offers none.
void Autorise_Memoire_Cliente(bool oui);
