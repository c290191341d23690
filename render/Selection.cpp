#include "render/Selection.h"

#include "model/Etat_Vue.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t Taille_Tampon = 512;

} // namespace

std::int32_t Numero_Plus_Proche(std::span<const std::uint32_t> tampon, std::int32_t h) {
    std::int32_t numero = 0;
    std::uint32_t meilleure = 0xFFFFFFFFU;
    std::size_t position = 0;
    for (std::int32_t k = 0; k < h; ++k) {
        // GL writes whole records only; the bounds guard the walk all the same.
        if (position + 2 >= tampon.size()) {
            break;
        }
        const std::uint32_t n = tampon[position];
        if (n > 0 && tampon[position + 1] < meilleure && position + 3 < tampon.size()) {
            meilleure = tampon[position + 1];
            numero = static_cast<std::int32_t>(tampon[position + 3]);
        }
        position += std::size_t{n} + 3;
    }
    return numero;
}

std::int32_t Selection_Facette(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                               const std::int16_t& mode) {
    Num_Selection = 0;
    Surface_GL& dc = Pic.Contexte_Peripherique();
    plateforme::make_current(&dc, hRC);

    // Lives until the selection mode is left below: GL writes into it only in that mode.
    std::array<GLuint, Taille_Tampon> tampon{};
    glSelectBuffer(static_cast<GLsizei>(Taille_Tampon), tampon.data());
    std::array<GLint, 4> vp{};
    glGetIntegerv(GL_VIEWPORT, vp.data());
    glRenderMode(GL_SELECT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The pointer is in logical pixels, the viewport in device pixels.
    const double ratio = dc.devicePixelRatio();
    gluPickMatrix(X * ratio, vp[3] - Y * ratio, 1, 1, vp.data());
    // As the display projection: a view of no height is drawn as a square one.
    const double aspect = vp[3] != 0 ? static_cast<double>(vp[2]) / vp[3] : 1.0;
    gluPerspective(35, aspect, 1, 100);
    glMatrixMode(GL_MODELVIEW);

    Dessine_Scene(Pic, grille, mode);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint h = glRenderMode(GL_RENDER);

    if (h != 0) {
        Num_Selection = Numero_Plus_Proche(tampon, h);
    }
    return Num_Selection;
}
