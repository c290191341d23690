#include "render/Plateforme_GL.h"

#include "render/Surface_GL.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <utility>

namespace {

// The one format this layer offers: RGBA 8888, double buffered, with a depth buffer.
constexpr int Format_Unique = 1;
constexpr int Bits_Couleur_Max = 32;
constexpr int Bits_Stencil_Max = 8;

int profondeur_affichage = 32;
std::function<void()> avant_echange;
std::function<void()> capture;

bool Demande_Possible(const Demande_Format_Pixels& d) {
    constexpr std::uint32_t requis = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    return (d.dwFlags & requis) == requis && d.iPixelType == PFD_TYPE_RGBA &&
           d.iLayerType == PFD_MAIN_PLANE && d.cColorBits <= Bits_Couleur_Max &&
           d.cDepthBits <= profondeur_affichage && d.cStencilBits <= Bits_Stencil_Max && d.cAccumBits == 0 &&
           d.cAuxBuffers == 0;
}

QSurfaceFormat Format_Qt(const Demande_Format_Pixels& d) {
    // A Wayland compositor blends a surface with what lies under it by the alpha of its pixels when
    // the surface asks for an alpha buffer, and frames leave alpha 0 where they clear: there the
    // surface asks for none, which makes Qt declare it opaque. X11 keeps its RGBA visual.
    const int bits_alpha = plateforme::sur_wayland() ? 0 : 8;
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setSwapBehavior((d.dwFlags & PFD_DOUBLEBUFFER) != 0 ? QSurfaceFormat::DoubleBuffer
                                                          : QSurfaceFormat::SingleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(bits_alpha);
    f.setDepthBufferSize(d.cDepthBits);
    f.setStencilBufferSize(d.cStencilBits);
    return f;
}

// Whether the format a native window already has answers the request.
bool Format_Convient(const QSurfaceFormat& f, const Demande_Format_Pixels& d) {
    const bool double_tampon = (d.dwFlags & PFD_DOUBLEBUFFER) != 0;
    return f.depthBufferSize() >= d.cDepthBits && f.stencilBufferSize() >= d.cStencilBits &&
           (!double_tampon || f.swapBehavior() != QSurfaceFormat::SingleBuffer);
}

} // namespace

namespace plateforme {

bool sur_wayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int choose_pixel_format(Surface_GL& surface, const Demande_Format_Pixels& demande) {
    if (!surface.supportsOpenGL() || !Demande_Possible(demande)) {
        return 0;
    }
    return Format_Unique;
}

bool set_pixel_format(Surface_GL& surface, int format, const Demande_Format_Pixels& demande) {
    if (format != Format_Unique || surface.Format_Pixels() != 0 || !Demande_Possible(demande)) {
        return false;
    }
    if (surface.handle() == nullptr) {
        surface.setFormat(Format_Qt(demande));
    } else if (!Format_Convient(surface.format(), demande)) {
        // Created before any format was set: it keeps the one Qt gave it, when that one will do.
        return false;
    }
    surface.Fixe_Format_Pixels(format);
    return true;
}

Contexte_GL create_context(Surface_GL& surface) {
    if (surface.Format_Pixels() == 0) {
        return nullptr;
    }
    auto* contexte = new QOpenGLContext;
    contexte->setFormat(surface.handle() != nullptr ? surface.format() : surface.requestedFormat());
    if (!contexte->create()) {
        delete contexte;
        return nullptr;
    }
    return contexte;
}

bool make_current(Surface_GL* surface, Contexte_GL contexte) {
    if (contexte == nullptr) {
        if (QOpenGLContext* courant = QOpenGLContext::currentContext()) {
            courant->doneCurrent();
        }
        return true;
    }
    if (surface == nullptr) {
        return false;
    }
    return contexte->makeCurrent(surface);
}

bool delete_context(Contexte_GL contexte) {
    if (contexte == nullptr) {
        return false;
    }
    if (QOpenGLContext::currentContext() == contexte) {
        contexte->doneCurrent();
    }
    delete contexte;
    return true;
}

bool renew_current(Surface_GL& surface) {
    QOpenGLContext* courant = QOpenGLContext::currentContext();
    if (courant == nullptr || courant->surface() != &surface) {
        return false;
    }
    return courant->makeCurrent(&surface);
}

bool swap_buffers(Surface_GL& surface) {
    QOpenGLContext* courant = QOpenGLContext::currentContext();
    if (courant == nullptr || courant->surface() != &surface || !surface.isExposed()) {
        return false;
    }
    if (avant_echange) {
        avant_echange();
    }
    if (capture) {
        // Taken out first: the call may ask for another capture.
        const std::function<void()> appel = std::exchange(capture, {});
        appel();
    }
    courant->swapBuffers(&surface);
    return true;
}

void fixe_profondeur_affichage(int bits) {
    profondeur_affichage = bits;
}

void fixe_avant_echange(std::function<void()> appel) {
    avant_echange = std::move(appel);
}

void capture_avant_echange(std::function<void()> appel) {
    capture = std::move(appel);
}

} // namespace plateforme
