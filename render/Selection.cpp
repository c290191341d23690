#include "render/Selection.h"

#include "model/Etat_Vue.h"
#include "render/Ressources_GL.h"
#include "render/Scene.h"
#include "render/Selection_Groupes.h"
#include "render/Selection_Restreinte.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t Taille_Tampon = 512;
// Groups of the first round of the selection: their records and the grid's fit Taille_Tampon.
constexpr std::size_t Groupes_Max = 120;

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

namespace {

// The frame drawn in selection mode restricted to the device pixel at (X, Y), the mesh drawn by
// `piece`, its hit records written into `tampon`; their count as GL reports it.
std::int32_t Passe_Avec(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                        const std::function<void()>& piece, std::span<std::uint32_t> tampon) {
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

    Dessine_Scene_Avec(Pic, grille, piece);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return glRenderMode(GL_RENDER);
}

// The nearest facet by the pass with a name per facet sent, in a buffer that holds all its records.
std::int32_t Plus_Proche_Par_Facette(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                                     const std::int16_t& mode) {
    std::array<std::uint32_t, Taille_Tampon> tampon{};
    std::int64_t envoyees = 0;
    const std::int32_t h = Passe_Selection(Pic, X, Y, grille, mode, Passe::Restreinte, tampon, &envoyees);
    if (h >= 0) {
        return Numero_Plus_Proche(tampon, h);
    }
    const std::int64_t taille = Taille_Pour_Tous(envoyees);
    if (taille > std::numeric_limits<GLsizei>::max()) {
        return 0;
    }
    std::vector<std::uint32_t> grand(static_cast<std::size_t>(taille));
    return Numero_Plus_Proche(grand, Passe_Selection(Pic, X, Y, grille, mode, Passe::Restreinte, grand));
}

} // namespace

std::int32_t Passe_Selection(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                             const std::int16_t& mode, Passe passe, std::span<std::uint32_t> tampon,
                             std::int64_t* envoyees) {
    if (envoyees != nullptr) {
        *envoyees = 0;
    }
    if (passe == Passe::Complete) {
        return Passe_Avec(
            Pic, X, Y, grille, [&] { Dessine_Piece(Piece, mode); }, tampon);
    }
    std::int64_t n = 0;
    const std::int32_t h = Passe_Avec(
        Pic, X, Y, grille, [&] { Dessine_Piece_Restreinte(Pic.Ressources().Blocs(), Piece, mode, n); },
        tampon);
    if (envoyees != nullptr) {
        *envoyees = n;
    }
    return h;
}

std::int32_t Selection_Facette(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                               const std::int16_t& mode) {
    Num_Selection = 0;
    // First round: the groups. At most 120 of them, with the grid's record, fit the 512 entries.
    Groupes_Selection groupes;
    std::array<std::uint32_t, Taille_Tampon> tampon{};
    const std::int32_t h = Passe_Avec(
        Pic, X, Y, grille,
        [&] { Dessine_Groupes(Pic.Ressources().Blocs(), Piece, mode, groupes, Groupes_Max); }, tampon);
    if (h < 0) {
        Num_Selection = Plus_Proche_Par_Facette(Pic, X, Y, grille, mode);
        return Num_Selection;
    }
    const std::int32_t g = Numero_Plus_Proche(tampon, h);
    if (g <= 0) {
        return Num_Selection;
    }
    // Second round: the facets of the nearest group, with room for a record each.
    std::vector<std::uint32_t> facettes(
        static_cast<std::size_t>(Taille_Pour_Tous(static_cast<std::int64_t>(groupes.taille))));
    const std::int32_t f = Passe_Avec(
        Pic, X, Y, grille, [&] { Dessine_Groupe(Piece, mode, groupes, static_cast<std::size_t>(g - 1)); },
        facettes);
    Num_Selection = Numero_Plus_Proche(facettes, f);
    return Num_Selection;
}
