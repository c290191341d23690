#include "render/Dessin_Partiel.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Envoi_Sommets.h"
#include "render/Fin_Candidates.h"
#include "render/OpenGL.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels added on each side: a line lights pixels up to one away from its path, rounding less.
constexpr int Marge = 2;

} // namespace

void Rectangle_Ecran::Ajoute(const Rectangle_Ecran& r) {
    if (r.Vide()) {
        return;
    }
    if (Vide()) {
        *this = r;
        return;
    }
    X0 = std::min(X0, r.X0);
    Y0 = std::min(Y0, r.Y0);
    X1 = std::max(X1, r.X1);
    Y1 = std::max(Y1, r.Y1);
}

Rectangle_Ecran Rectangle_Facette(const Geometrie& G, std::int32_t numero, const double (&modele)[16],
                                  const double (&projection)[16], const std::array<GLint, 4>& viewport,
                                  const std::array<int, 2>& dessinable) {
    const Rectangle_Ecran tout{0, 0, dessinable[0], dessinable[1]};
    const std::int64_t i = std::int64_t{numero} - 1;
    if (i < 0 || !(static_cast<double>(i) < G.Nb_Facettes) ||
        G.Normales.Taille() <= static_cast<std::size_t>(i) ||
        G.Sommets.Taille() < 3 * static_cast<std::size_t>(i) + 3) {
        return {};
    }
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        const Point3D& P = G.Sommets.Donnees()[3 * i + k];
        // Eye, then clip coordinates, as GL computes them in 32-bit floats.
        const double v[4] = {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z), 1};
        double e[4], c[4];
        for (int l = 0; l < 4; ++l) {
            e[l] = modele[l] * v[0] + modele[4 + l] * v[1] + modele[8 + l] * v[2] + modele[12 + l] * v[3];
        }
        for (int l = 0; l < 4; ++l) {
            c[l] = projection[l] * e[0] + projection[4 + l] * e[1] + projection[8 + l] * e[2] +
                   projection[12 + l] * e[3];
        }
        if (!(c[3] > 1e-6) || !std::isfinite(c[0]) || !std::isfinite(c[1])) {
            return tout;
        }
        const double x = viewport[0] + (c[0] / c[3] + 1) * viewport[2] / 2;
        const double y = viewport[1] + (c[1] / c[3] + 1) * viewport[3] / 2;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    const auto borne = [](double v, int haut) {
        return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(haut) + 1));
    };
    Rectangle_Ecran r{borne(std::floor(x0) - Marge, tout.X1), borne(std::floor(y0) - Marge, tout.Y1),
                      borne(std::ceil(x1) + Marge + 1, tout.X1), borne(std::ceil(y1) + Marge + 1, tout.Y1)};
    r.X0 = std::max(r.X0, 0);
    r.Y0 = std::max(r.Y0, 0);
    r.X1 = std::min(r.X1, tout.X1);
    r.Y1 = std::min(r.Y1, tout.Y1);
    return r.Vide() ? Rectangle_Ecran{} : r;
}

void Projection_Rectangle(const Rectangle_Ecran& r, const std::array<GLint, 4>& viewport,
                          const double (&projection)[16], double (&resultat)[16]) {
    // gluPickMatrix over the rectangle widened by the margin, times the projection.
    const double w = r.X1 - r.X0 + 2.0 * Marge, h = r.Y1 - r.Y0 + 2.0 * Marge;
    const double cx = (r.X0 + r.X1) / 2.0, cy = (r.Y0 + r.Y1) / 2.0;
    const double sx = viewport[2] / w, sy = viewport[3] / h;
    const double tx = (viewport[2] - 2 * (cx - viewport[0])) / w;
    const double ty = (viewport[3] - 2 * (cy - viewport[1])) / h;
    for (int j = 0; j < 4; ++j) {
        const double* p = projection + 4 * j;
        double* q = resultat + 4 * j;
        q[0] = sx * p[0] + tx * p[3];
        q[1] = sy * p[1] + ty * p[3];
        q[2] = p[2];
        q[3] = p[3];
    }
}

void Dessine_Piece_Partielle(Blocs_Piece& blocs, const Maillage& M, const std::int16_t& mode,
                             const double (&projection)[16]) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    double modele[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    const Candidates c = Facettes_Candidates(blocs, G, projection, modele);

    const Affichage affichage = Affichage_De(mode);
    const GLenum primitive = affichage == Affichage::Fil_De_Fer ? GL_LINE_LOOP : GL_TRIANGLES;
    const Envoi_Sommets envoi;
    const Point3D* normales = G.Normales.Donnees();
    const Point3D* sommets = G.Sommets.Donnees();
    for (const std::int32_t i : c.Facettes) {
        Couleur_Facette(i + 1, Num_Selection, M.Couleur);
        Normale_GL(normales[i]);
        envoi.Facette(primitive, sommets + 3 * static_cast<std::int64_t>(i));
    }
    Termine_Candidates(c, M, affichage, envoi);
}
