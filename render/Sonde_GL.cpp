/*
 * Tries the needs in turn on a temporary context and offscreen surface and returns at the first
 * failure; the selection trial comes last because it needs the context current.
 */
#include "render/Sonde_GL.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <array>

namespace {

// One point under the name 7 in the selection mode gives one hit record naming 7.
bool Selection_Fonctionne() {
    std::array<GLuint, 8> tampon{};
    glSelectBuffer(static_cast<GLsizei>(tampon.size()), tampon.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(7);
    glBegin(GL_POINTS);
    // Under the identity matrices of a new context the origin lies inside the clip volume, so the
    // point must hit.
    glVertex3f(0, 0, 0);
    glEnd();
    const GLint enregistrements = glRenderMode(GL_RENDER);
    // A record holds its name count, minimum depth, maximum depth, then the names: entry 0 is 1
    // and entry 3 is 7.
    return glGetError() == GL_NO_ERROR && enregistrements == 1 && tampon[0] == 1 && tampon[3] == 7;
}

} // namespace

std::string Besoin_GL_Manquant() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    QOpenGLContext contexte;
    contexte.setFormat(format);
    if (!contexte.create()) {
        return "no OpenGL context can be created";
    }
    if (contexte.isOpenGLES()) {
        return "only OpenGL ES is offered, without the fixed pipeline";
    }
    const QSurfaceFormat obtenu = contexte.format();
    // A 3.1 context passes unless it reports the core profile; from 3.2 on it must report
    // compatibility.
    if (obtenu.profile() == QSurfaceFormat::CoreProfile ||
        (obtenu.version() >= qMakePair(3, 2) && obtenu.profile() != QSurfaceFormat::CompatibilityProfile)) {
        return "no OpenGL compatibility profile is offered";
    }
    QOffscreenSurface surface;
    surface.setFormat(obtenu);
    surface.create();
    if (!contexte.makeCurrent(&surface)) {
        return "the OpenGL context cannot be made current";
    }
    const bool selection = Selection_Fonctionne();
    contexte.doneCurrent();
    if (!selection) {
        return "OpenGL's selection mode records no hit";
    }
    return {};
}
