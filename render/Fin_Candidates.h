#pragma once
// The end shared by the passes that send only the facets near a point or a rectangle: they leave GL
// and the failure state as drawing the whole mesh would.

#include "model/Maillage.h"
#include "render/Affichage.h"
#include "render/Blocs_Facettes.h"
#include "render/Envoi_Sommets.h"

#include <GL/gl.h>

inline void Normale_GL(const Point3D& N) {
    glNormal3f(static_cast<GLfloat>(N.X), static_cast<GLfloat>(N.Y), static_cast<GLfloat>(N.Z));
}

// After the candidates are sent: the last drawable facet's normal and colour made current, the
// failure raised where the mesh cannot be drawn to its end, and in hidden-line mode the
// candidates' black outlines.
void Termine_Candidates(const Candidates& c, const Maillage& M, Affichage affichage,
                        const Envoi_Sommets& envoi);
