#include "render/Selection.h"

#include "model/Etat_Vue.h"
#include "render/Ressources_GL.h"
#include "render/Scene.h"
#include "render/Selection_Restreinte.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t Taille_Tampon = 512;

// The centre of the device pixel that a pointer coordinate (logical pixels from the drawable's top
// or left edge) falls in. A position that Qt turned from a whole device pixel into a logical one
// comes back a hair below that pixel as a float: the small allowance keeps it in its own pixel.
double Centre_Pixel(float position, double ratio) {
    return std::floor(position * ratio + 1.0 / 256) + 0.5;
}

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

std::int64_t Taille_Pour_Tous(std::int64_t facettes) {
    return 4 * std::max<std::int64_t>(facettes, 0) + 2 * 3;
}

std::int32_t Passe_Selection(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                             const std::int16_t& mode, Passe passe, std::span<std::uint32_t> tampon,
                             std::int64_t* envoyees) {
    if (envoyees != nullptr) {
        *envoyees = 0;
    }
    Surface_GL& dc = Pic.Contexte_Peripherique();
    plateforme::make_current(&dc, hRC);

    // GL writes into the buffer only until the selection mode is left below.
    std::fill(tampon.begin(), tampon.end(), 0U);
    glSelectBuffer(static_cast<GLsizei>(tampon.size()), tampon.data());
    std::array<GLint, 4> vp{};
    glGetIntegerv(GL_VIEWPORT, vp.data());
    glRenderMode(GL_SELECT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The pick region is the device pixel under the pointer. The viewport is the view's outer size
    // and reaches past the top of the drawable, its inner area, from the same bottom left corner:
    // rows are counted up from the drawable's height, not the viewport's.
    gluPickMatrix(Centre_Pixel(X, dc.devicePixelRatio()),
                  dc.Taille_Dessinable().height() - Centre_Pixel(Y, dc.devicePixelRatio()), 1, 1, vp.data());
    // As the display projection: a view of no height is drawn as a square one.
    const double aspect = vp[3] != 0 ? static_cast<double>(vp[2]) / vp[3] : 1.0;
    Multiplie_Projection(Pic.Projection_Choisie(), aspect);
    glMatrixMode(GL_MODELVIEW);

    if (passe == Passe::Complete) {
        Dessine_Scene_Immediate(Pic, grille, mode);
    } else {
        std::int64_t n = 0;
        Dessine_Scene_Avec(Pic, grille,
                           [&] { Dessine_Piece_Restreinte(Pic.Ressources().Blocs(), Piece, mode, n); });
        if (envoyees != nullptr) {
            *envoyees = n;
        }
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return glRenderMode(GL_RENDER);
}

std::int32_t Selection_Facette(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                               const std::int16_t& mode) {
    Num_Selection = 0;
    std::array<std::uint32_t, Taille_Tampon> tampon{};
    std::int64_t envoyees = 0;
    const std::int32_t h = Passe_Selection(Pic, X, Y, grille, mode, Passe::Restreinte, tampon, &envoyees);
    if (h > 0) {
        Num_Selection = Numero_Plus_Proche(tampon, h);
    } else if (h < 0) {
        // More facets under the pixel than the records of 512 entries hold (a dense mesh seen through
        // many layers): the same pass again, into room for a record per facet it sends.
        const std::int64_t taille = Taille_Pour_Tous(envoyees);
        if (taille <= std::numeric_limits<GLsizei>::max()) {
            std::vector<std::uint32_t> grand(static_cast<std::size_t>(taille));
            const std::int32_t tous = Passe_Selection(Pic, X, Y, grille, mode, Passe::Restreinte, grand);
            Num_Selection = Numero_Plus_Proche(grand, tous);
        }
    }
    return Num_Selection;
}
