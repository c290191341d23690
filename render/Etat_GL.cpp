/*
 * Sets the fixed pipeline state, then the viewport, projection, modelview and light, and leaves
 * GL_MODELVIEW as the matrix mode. The light comes last because its position depends on the
 * modelview matrix.
 */
#include "render/Etat_GL.h"

#include "geometry/Nombres.h"

#include <GL/gl.h>

void Init_Etat_GL(double W, double H, double ratio, const Position_Lumiere& lumiere, Projection projection) {
    // With lighting on, glColor would otherwise have no effect: this makes each facet's colour its
    // front ambient and diffuse material.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glClearDepth(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_FLAT);
    glClearColor(0.5F, 0.5F, 0.5F, 0.0F);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_NORMALIZE);
    // Filled triangles are pushed back in depth while lines are not, so an outline on the same
    // vertices passes GL_LEQUAL over its own facet.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 1);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // The drawable holds `ratio` device pixels per logical pixel of the view.
    glViewport(0, 0, Vers_Entier32(W * ratio), Vers_Entier32(H * ratio));

    Charge_Projection(projection, W, H);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Init_Lumiere(lumiere);
}

void Init_Lumiere(const Position_Lumiere& lumiere) {
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat ambiante[4] = {1, 1, 1, 1};
    const GLfloat diffuse[4] = {0.5F, 0.5F, 0.5F, 1};
    const GLfloat speculaire[4] = {0, 0, 0, 1};
    const GLfloat position[4] = {static_cast<GLfloat>(lumiere[0]), static_cast<GLfloat>(lumiere[1]),
                                 static_cast<GLfloat>(lumiere[2]), 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiante);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, speculaire);
    // GL transforms the position by the modelview matrix current at this call; w = 1 makes the
    // light positional, not directional.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
}
