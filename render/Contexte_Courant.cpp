/*
 * Asks EGL first, then GLX, whose null means neither has one.
 */
#include "render/Contexte_Courant.h"

#include <EGL/egl.h>
#include <GL/glx.h>

const void* Contexte_Courant() {
    if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) {
        return egl;
    }
    return glXGetCurrentContext();
}
