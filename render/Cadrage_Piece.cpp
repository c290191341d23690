#include "render/Cadrage_Piece.h"

#include "render/Etendue_Piece.h"
#include "render/Trame.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Matrice = std::array<GLdouble, 16>; // column-major, as GL gives it

struct Boite {
    double min[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::max()};
    double max[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                     std::numeric_limits<double>::lowest()};
    void Ajoute(int axe, double v) {
        min[axe] = std::min(min[axe], v);
        max[axe] = std::max(max[axe], v);
    }
};

// Row r of M times (x, y, z, 1).
double Ligne(const Matrice& M, int r, double x, double y, double z) {
    return M[r] * x + M[4 + r] * y + M[8 + r] * z + M[12 + r];
}

} // namespace

void Cadre_Sur_Piece(const Geometrie& G, int largeur, int hauteur, double marge) {
    const std::int64_t n = 3 * Etendue_Dessinable(G).Dessinables;
    if (n == 0 || largeur < 1 || hauteur < 1) {
        return;
    }
    const Point3D* sommets = G.Sommets.Donnees();

    Matrice vue{}, projection{};
    Place_Vue();
    glGetDoublev(GL_MODELVIEW_MATRIX, vue.data());
    glLoadIdentity();
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());

    // The part's centre, in eye coordinates, goes where the origin is with no pan: 20 units ahead.
    Boite modele;
    for (std::int64_t i = 0; i < n; ++i) {
        modele.Ajoute(0, sommets[i].X);
        modele.Ajoute(1, sommets[i].Y);
        modele.Ajoute(2, sommets[i].Z);
    }
    const double c[3] = {(modele.min[0] + modele.max[0]) / 2, (modele.min[1] + modele.max[1]) / 2,
                         (modele.min[2] + modele.max[2]) / 2};
    const double d[3] = {-Ligne(vue, 0, c[0], c[1], c[2]), -Ligne(vue, 1, c[0], c[1], c[2]),
                         -20 - Ligne(vue, 2, c[0], c[1], c[2])};

    // The span of the vertices on the screen, in normalised device coordinates.
    Boite ecran;
    for (std::int64_t i = 0; i < n; ++i) {
        const Point3D& P = sommets[i];
        const double oeil[3] = {Ligne(vue, 0, P.X, P.Y, P.Z) + d[0], Ligne(vue, 1, P.X, P.Y, P.Z) + d[1],
                                Ligne(vue, 2, P.X, P.Y, P.Z) + d[2]};
        const double w = Ligne(projection, 3, oeil[0], oeil[1], oeil[2]);
        if (!(w > 1e-9)) {
            continue; // behind the eye: not on the picture
        }
        ecran.Ajoute(0, Ligne(projection, 0, oeil[0], oeil[1], oeil[2]) / w);
        ecran.Ajoute(1, Ligne(projection, 1, oeil[0], oeil[1], oeil[2]) / w);
    }
    if (!(ecran.min[0] <= ecran.max[0])) {
        return;
    }
    const double centre[2] = {(ecran.min[0] + ecran.max[0]) / 2, (ecran.min[1] + ecran.max[1]) / 2};
    const double demi[2] = {(ecran.max[0] - ecran.min[0]) / 2, (ecran.max[1] - ecran.min[1]) / 2};
    const double place[2] = {std::max(1 - 2 * marge / largeur, 0.0), std::max(1 - 2 * marge / hauteur, 0.0)};
    double s = std::numeric_limits<double>::max();
    for (int axe = 0; axe < 2; ++axe) {
        if (demi[axe] > 0) {
            s = std::min(s, place[axe] / demi[axe]);
        }
    }
    if (s == std::numeric_limits<double>::max()) {
        s = 1; // a single point: centred, not scaled
    }

    // Screen scale about the centre, after the projection, after the move of the part.
    const Matrice ecran_cadre{s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, -s * centre[0], -s * centre[1], 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(ecran_cadre.data());
    glMultMatrixd(projection.data());
    glTranslated(d[0], d[1], d[2]);
    glMatrixMode(GL_MODELVIEW);
}
