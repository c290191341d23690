#include "render/Dessin_Partiel.h"

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Fin_Candidates.h"
#include "render/OpenGL.h"
#include "render/Profondeur_Gardee.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The candidates' volume around a rectangle: the pixel centres in it, less than Marge_Ligne from
// them, and the rounding; a primitive beyond it lights none.
constexpr double Marge_Candidates = Marge_Ligne - 0.5 + Marge_Arrondi;
// Facets sent per piece when the rectangle is drawn again.
constexpr std::size_t Facettes_Par_Morceau = 4096;

void Ecrit(float* f, const Point3D& P) {
    f[0] = static_cast<GLfloat>(P.X);
    f[1] = static_cast<GLfloat>(P.Y);
    f[2] = static_cast<GLfloat>(P.Z);
}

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
                                  const std::array<int, 2>& dessinable, bool contour) {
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
    // Pixel k spans [k, k + 1) and has its centre at k + 0.5.
    const double m = (contour ? Marge_Ligne : 0) + Marge_Arrondi;
    Rectangle_Ecran r{borne(std::ceil(x0 - 0.5 - m), tout.X1), borne(std::ceil(y0 - 0.5 - m), tout.Y1),
                      borne(std::floor(x1 - 0.5 + m) + 1, tout.X1),
                      borne(std::floor(y1 - 0.5 + m) + 1, tout.Y1)};
    r.X0 = std::max(r.X0, 0);
    r.Y0 = std::max(r.Y0, 0);
    r.X1 = std::min(r.X1, tout.X1);
    r.Y1 = std::min(r.Y1, tout.Y1);
    return r.Vide() ? Rectangle_Ecran{} : r;
}

void Projection_Rectangle(const Rectangle_Ecran& r, const std::array<GLint, 4>& viewport,
                          const double (&projection)[16], double (&resultat)[16]) {
    // gluPickMatrix over the rectangle widened by the margin, times the projection.
    const double w = r.X1 - r.X0 + 2.0 * Marge_Candidates, h = r.Y1 - r.Y0 + 2.0 * Marge_Candidates;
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
                             const double (&projection)[16], const Profondeur_Rectangle* profondeur) {
    const Geometrie& G = M.Geometrie;
    if (!(G.Nb_Facettes > 0)) {
        return;
    }
    double modele[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    Candidates c = Facettes_Candidates(blocs, G, projection, modele);
    const Affichage affichage = Affichage_De(mode);
    if (profondeur != nullptr) {
        Retire_Derriere(c.Facettes, G, modele, *profondeur, affichage != Affichage::Ombree);
    }

    const Point3D* normales = G.Normales.Donnees();
    const Point3D* sommets = G.Sommets.Donnees();
    const std::vector<std::int32_t>& liste = c.Facettes;
    const std::size_t n = liste.size();
    // The list goes in pieces of a bounded size through client arrays of their vertices and of the
    // normal at each, as 32-bit floats; piece facet k starts at vertex 3k.
    const std::size_t morceau = std::min<std::size_t>(n, Facettes_Par_Morceau);
    std::vector<GLfloat> positions(9 * morceau), normales_sommets(9 * morceau);
    // A facet's outline as the three segments of its loop, in the loop's order and directions: one
    // draw of lines lights the pixels that a loop per facet lights, without a draw per facet.
    std::vector<GLuint> segments(6 * morceau);
    for (std::size_t k = 0; k < morceau; ++k) {
        const auto v = static_cast<GLuint>(3 * k);
        const GLuint s[6] = {v, v + 1, v + 1, v + 2, v + 2, v};
        std::copy(s, s + 6, segments.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
    // The outlines of piece facets [a, b).
    const auto contours = [&](std::size_t a, std::size_t b) {
        glDrawRangeElements(GL_LINES, static_cast<GLuint>(3 * a), static_cast<GLuint>(3 * b - 1),
                            static_cast<GLsizei>(6 * (b - a)), GL_UNSIGNED_INT, segments.data() + 6 * a);
    };
    const auto remplit = [&](std::size_t a, std::size_t b, bool avec_normales) {
        for (std::size_t k = a; k < b; ++k) {
            const std::int64_t i = liste[k];
            for (int j = 0; j < 3; ++j) {
                Ecrit(&positions[9 * (k - a) + 3 * j], sommets[3 * i + j]);
                if (avec_normales) {
                    Ecrit(&normales_sommets[9 * (k - a) + 3 * j], normales[i]);
                }
            }
        }
    };
    // Facets [a, b) of the piece that starts at list facet p, all in the colour of the first.
    const auto suite = [&](std::size_t p, std::size_t a, std::size_t b) {
        if (a >= b) {
            return;
        }
        Couleur_Facette(liste[a] + 1, Num_Selection, M.Couleur);
        if (affichage == Affichage::Fil_De_Fer) {
            contours(a - p, b - p);
        } else {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * (a - p)), static_cast<GLsizei>(3 * (b - a)));
        }
    };
    if (n > 0) {
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glNormalPointer(GL_FLOAT, 0, normales_sommets.data());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // The selected facet, when it is in the list, is drawn alone in its colour.
        const auto choisie = std::lower_bound(liste.begin(), liste.end(), Num_Selection - 1);
        const std::size_t s = choisie != liste.end() && *choisie == Num_Selection - 1
                                  ? static_cast<std::size_t>(choisie - liste.begin())
                                  : n;
        for (std::size_t p = 0; p < n; p += morceau) {
            const std::size_t q = std::min(n, p + morceau);
            remplit(p, q, true);
            if (s >= p && s < q) {
                suite(p, p, s);
                suite(p, s, s + 1);
                suite(p, s + 1, q);
            } else {
                suite(p, p, q);
            }
        }
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    const std::int64_t d = c.Etendue.Dessinables;
    if (d > 0) {
        // What the whole mesh leaves current: the last facet's normal and colour (after drawing from
        // a normal array the current normal is undefined).
        Normale_GL(normales[d - 1]);
        Couleur_Facette(static_cast<std::int32_t>(d), Num_Selection, M.Couleur);
    }
    if (!c.Etendue.Complete()) {
        if (n > 0) {
            glDisableClientState(GL_VERTEX_ARRAY);
        }
        Echoue(c.Etendue.Cause_Fin());
    }
    if (affichage == Affichage::Trait_Cache) {
        glColor3f(0, 0, 0);
        for (std::size_t p = 0; p < n; p += morceau) {
            const std::size_t q = std::min(n, p + morceau);
            remplit(p, q, false);
            contours(0, q - p);
        }
    }
    if (n > 0) {
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}
