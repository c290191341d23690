#include "render/Profondeur_Gardee.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Depth a fragment may lie below the window depth of its primitive's vertices as computed here:
// GL's 32-bit floats, the interpolation, the depth buffer's steps. A hundred times more than those.
constexpr double Marge_Profondeur = 1e-5;
// Beyond this many pixels a facet is kept without looking at the depths it reaches.
constexpr long Pixels_Max = 1024;

} // namespace

void Lit_Profondeur(std::vector<std::uint32_t>& z, int largeur, int hauteur) {
    z.assign(static_cast<std::size_t>(std::max(largeur, 0)) * static_cast<std::size_t>(std::max(hauteur, 0)),
             0);
    if (z.empty()) {
        return;
    }
    GLint alignement = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignement);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, largeur, hauteur, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, z.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignement);
}

bool Profondeur_Masque() {
    GLint fonction = GL_ALWAYS;
    glGetIntegerv(GL_DEPTH_FUNC, &fonction);
    GLboolean ecriture = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &ecriture);
    // The polygon offset pushes each filled fragment back by twice its triangle's depth slope, more
    // than the depth it gains where the rasteriser's snapped vertices let it lie past the triangle.
    GLfloat facteur = 0, unites = 0;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &facteur);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &unites);
    return glIsEnabled(GL_DEPTH_TEST) == GL_TRUE && ecriture == GL_TRUE &&
           (fonction == GL_LESS || fonction == GL_LEQUAL) && glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE &&
           facteur >= 1 && unites >= 0;
}

void Retire_Derriere(std::vector<std::int32_t>& facettes, const Geometrie& G, const double (&modele)[16],
                     const Profondeur_Rectangle& p, bool lignes) {
    // How far beyond its vertices' extent the centres of the pixels a facet colours lie.
    const double m = (lignes ? Marge_Ligne : 0) + Marge_Arrondi;
    const double echelle = 4294967295.0;
    const Point3D* sommets = G.Sommets.Donnees();
    // The projection times the modelview matrix, column-major: clip coordinates in one product.
    std::array<double, 16> PM{};
    for (int colonne = 0; colonne < 4; ++colonne) {
        for (int l = 0; l < 4; ++l) {
            double v = 0;
            for (int j = 0; j < 4; ++j) {
                v += p.projection[static_cast<std::size_t>(4 * j + l)] * modele[4 * colonne + j];
            }
            PM[static_cast<std::size_t>(4 * colonne + l)] = v;
        }
    }
    std::size_t garde = 0;
    for (const std::int32_t i : facettes) {
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL, z0 = HUGE_VAL;
        std::array<std::array<double, 3>, 3> w{}; // the vertices' window positions
        bool devant = true;
        for (int k = 0; k < 3 && devant; ++k) {
            const Point3D& S = sommets[3 * static_cast<std::int64_t>(i) + k];
            const double v[4] = {static_cast<float>(S.X), static_cast<float>(S.Y), static_cast<float>(S.Z),
                                 1};
            double c[4];
            for (std::size_t l = 0; l < 4; ++l) {
                c[l] = PM[l] * v[0] + PM[4 + l] * v[1] + PM[8 + l] * v[2] + PM[12 + l] * v[3];
            }
            devant = c[3] > 1e-6 && std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
            if (devant) {
                const double x = p.viewport[0] + (c[0] / c[3] + 1) * p.viewport[2] / 2;
                const double y = p.viewport[1] + (c[1] / c[3] + 1) * p.viewport[3] / 2;
                const double z = p.plage[0] + (p.plage[1] - p.plage[0]) * (c[2] / c[3] + 1) / 2;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                z0 = std::min(z0, z);
                w[static_cast<std::size_t>(k)] = {x, y, z};
            }
        }
        if (devant && lignes) {
            // A line's depth runs along its major axis and goes on past its ends, by up to half a
            // pixel where the rasteriser moves them (a pixel is allowed): nearer than both ends on
            // a line short on screen and steep in depth. One seen end on is kept.
            for (int k = 0; k < 3 && devant; ++k) {
                const auto& a = w[static_cast<std::size_t>(k)];
                const auto& b = w[static_cast<std::size_t>((k + 1) % 3)];
                const double longueur = std::max(std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]));
                if (longueur < 1e-3) {
                    devant = false;
                } else {
                    z0 = std::min(z0, std::min(a[2], b[2]) - std::fabs(a[2] - b[2]) / longueur);
                }
            }
        }
        bool reste = true;
        if (devant) {
            // The pixels whose centres the facet can reach, inside the rectangle.
            const double X0 = std::max<double>(std::ceil(x0 - 0.5 - m), p.r.X0);
            const double Y0 = std::max<double>(std::ceil(y0 - 0.5 - m), p.r.Y0);
            const double X1 = std::min<double>(std::floor(x1 - 0.5 + m) + 1, p.r.X1);
            const double Y1 = std::min<double>(std::floor(y1 - 0.5 + m) + 1, p.r.Y1);
            if (X1 <= X0 || Y1 <= Y0) {
                reste = false;
            } else if ((X1 - X0) * (Y1 - Y0) <= Pixels_Max) {
                std::uint32_t loin = 0;
                for (auto y = static_cast<long>(Y0); y < static_cast<long>(Y1); ++y) {
                    const std::uint32_t* ligne = p.z + y * static_cast<long>(p.largeur);
                    for (auto x = static_cast<long>(X0); x < static_cast<long>(X1); ++x) {
                        loin = std::max(loin, ligne[x]);
                    }
                }
                reste = (z0 - Marge_Profondeur) * echelle <= loin;
            }
        }
        if (reste) {
            facettes[garde++] = i;
        }
    }
    facettes.resize(garde);
}
