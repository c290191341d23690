/*
 * Facette narrows one facet into a local array and passes it to Sommets, which takes the
 * client-array or the glBegin path according to the flag the constructor read.
 */
#include "render/Envoi_Sommets.h"

Envoi_Sommets::Envoi_Sommets() {
    GLint rendu = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &rendu);
    tableau_ = rendu != GL_RENDER;
}

void Envoi_Sommets::Sommets(GLenum primitive, const GLfloat* xyz, GLsizei n) const {
    if (tableau_) {
        // Stride 0 means tightly packed floats. glDrawArrays reads them before it returns, so
        // Facette's local array lives long enough.
        glVertexPointer(3, GL_FLOAT, 0, xyz);
        glEnableClientState(GL_VERTEX_ARRAY);
        glDrawArrays(primitive, 0, n);
        glDisableClientState(GL_VERTEX_ARRAY);
        return;
    }
    glBegin(primitive);
    for (GLsizei i = 0; i < n; ++i) {
        glVertex3fv(xyz + 3 * i);
    }
    glEnd();
}

void Envoi_Sommets::Facette(GLenum primitive, const Point3D* s) const {
    const GLfloat xyz[9] = {
        static_cast<GLfloat>(s[0].X), static_cast<GLfloat>(s[0].Y), static_cast<GLfloat>(s[0].Z),
        static_cast<GLfloat>(s[1].X), static_cast<GLfloat>(s[1].Y), static_cast<GLfloat>(s[1].Z),
        static_cast<GLfloat>(s[2].X), static_cast<GLfloat>(s[2].Y), static_cast<GLfloat>(s[2].Z)};
    Sommets(primitive, xyz, 3);
}
