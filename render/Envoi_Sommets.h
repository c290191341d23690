#pragma once
// Small primitives sent between glBegin and glEnd while rendering, and from a client-side vertex
// array in GL's selection mode.
//
// In selection mode Mesa 22.3 keeps a reference to each buffer object a draw reads from and never
// releases it. The vertices of glBegin/glEnd travel in the driver's own 512 KiB buffer objects, so
// each one that a selection pass touched, with the frames' vertices around, stayed allocated for
// good: the resident memory grew with every pointer move. Client memory is read in place and
// holds nothing. While rendering, glBegin/glEnd stays: the driver joins consecutive facets into
// one draw there, where one draw per facet would be several times slower.

#include "geometry/Point3D.h"

#include <GL/gl.h>

class Envoi_Sommets {
  public:
    // Takes the render mode current now; it must not change while this object is used.
    Envoi_Sommets();

    // Sends the `n` vertices at `xyz` (three floats each) as `primitive`, in the current normal
    // and colour. In selection mode no buffer object may be bound to GL_ARRAY_BUFFER, nor any
    // client array enabled.
    void Sommets(GLenum primitive, const GLfloat* xyz, GLsizei n) const;

    // Sends the three vertices of a facet, narrowed to 32-bit floats, as `primitive`.
    void Facette(GLenum primitive, const Point3D* s) const;

  private:
    bool tableau_ = false;
};
