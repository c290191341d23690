#pragma once
// Our small platform layer: the pixel-format request and the context calls that the rendering code
// makes, mapped onto QWindow's QSurfaceFormat and QOpenGLContext. A context is a QOpenGLContext that
// we create, make current, swap and delete ourselves. GL calls with no current context do nothing.

#include <cstdint>
#include <functional>

class QOpenGLContext;
class Surface_GL;

using Contexte_GL = QOpenGLContext*;

// The pixel-format request record: every field, zero unless set.
struct Demande_Format_Pixels {
    std::uint16_t nSize = 0;
    std::uint16_t nVersion = 0;
    std::uint32_t dwFlags = 0;
    std::uint8_t iPixelType = 0;
    std::uint8_t cColorBits = 0;
    std::uint8_t cRedBits = 0;
    std::uint8_t cRedShift = 0;
    std::uint8_t cGreenBits = 0;
    std::uint8_t cGreenShift = 0;
    std::uint8_t cBlueBits = 0;
    std::uint8_t cBlueShift = 0;
    std::uint8_t cAlphaBits = 0;
    std::uint8_t cAlphaShift = 0;
    std::uint8_t cAccumBits = 0;
    std::uint8_t cAccumRedBits = 0;
    std::uint8_t cAccumGreenBits = 0;
    std::uint8_t cAccumBlueBits = 0;
    std::uint8_t cAccumAlphaBits = 0;
    std::uint8_t cDepthBits = 0;
    std::uint8_t cStencilBits = 0;
    std::uint8_t cAuxBuffers = 0;
    std::uint8_t iLayerType = 0;
    std::uint8_t bReserved = 0;
    std::uint32_t dwLayerMask = 0;
    std::uint32_t dwVisibleMask = 0;
    std::uint32_t dwDamageMask = 0;
};

inline constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x1;
inline constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x4;
inline constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x20;
inline constexpr std::uint8_t PFD_TYPE_RGBA = 0;
inline constexpr std::uint8_t PFD_MAIN_PLANE = 0;

namespace plateforme {

// Whether the windows are shown by a Wayland compositor (Qt's wayland platform plugins).
bool sur_wayland();

// The number of the closest format the surface can take, 0 when none fits.
int choose_pixel_format(Surface_GL& surface, const Demande_Format_Pixels& demande);
// Sets the format on the surface; refused (false) once the surface has its native window.
bool set_pixel_format(Surface_GL& surface, int format, const Demande_Format_Pixels& demande);
// A new context for the surface's format; null when it cannot be created.
Contexte_GL create_context(Surface_GL& surface);
// Makes the context current on the surface; a null context: no context current.
bool make_current(Surface_GL* surface, Contexte_GL contexte);
bool delete_context(Contexte_GL contexte);
// Makes the current context current once more on the surface, when it is current there: the
// platform may have replaced the surface's native drawable since (Wayland does each time the
// surface is shown, hidden or re-parented, and a context left on the old one draws nowhere and
// cannot swap). With no context current, or one current elsewhere, nothing changes.
bool renew_current(Surface_GL& surface);
// Presents the back buffer of the surface, when a context is current on it and it is exposed.
bool swap_buffers(Surface_GL& surface);

// The deepest depth buffer the display offers, in bits (32 by default). Tests lower it to make a
// request impossible, so that choose_pixel_format answers 0.
void fixe_profondeur_affichage(int bits);

// A call made just before each buffer swap, with the frame's context current; empty for none.
// Tests read the back buffer there: after the swap the front buffer reads as zeros under Xvfb.
void fixe_avant_echange(std::function<void()> appel);
// A call made once, just before the next buffer swap and after the one above, with the frame's
// context current: how a picture of what the view shows is read. Replaces one not yet made.
void capture_avant_echange(std::function<void()> appel);

} // namespace plateforme
