#pragma once
// The fixture of the view-command suites: the window of the scale suites (frames read back, the real
// pointer moved by the X server), on an X server of its own at one device pixel per logical pixel,
// with the X keyboard, the commands found in the "&Affichage" menu by their texts, and the places
// where the camera shows points of its own space under either projection.

#include "render/Projection.h"
#include "tests/echelle/Montage_Echelle.h"
#include "tests/vues/Clavier_X.h"
#include "ui/Menu_Vues.h"
#include "ui/Preferences.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>

#include <cmath>
#include <numbers>
#include <optional>

struct Vec3 {
    double x, y, z;
    friend double operator*(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

class Montage_Vues : public Montage_Echelle {
  protected:
    // Each test starts as a first run does: no projection kept from a test before it.
    void SetUp() override {
        Retire_Preference(QString::fromUtf8(Cle_Projection_Orthographique));
        Montage_Echelle::SetUp();
        ASSERT_EQ(Rapport(), 1.0);
    }

    void TearDown() override {
        Montage_Echelle::TearDown();
        Retire_Preference(QString::fromUtf8(Cle_Projection_Orthographique));
    }

    // The item of "&Affichage" with that text (accents as shown).
    QAction* Commande(const char* texte) const {
        for (QAction* a : fenetre->mnuAffichage().actions()) {
            if (a->text() == QString::fromUtf8(texte)) {
                return a;
            }
        }
        return nullptr;
    }

    // Shaded display without the grid: the picture and the pick pass see the facets alone.
    void Ombre_Sans_Grille() {
        QTest::mouseClick(&F().OPT(2), Qt::LeftButton);
        F().CHK().setChecked(false);
        ASSERT_EQ(F().Mode_Affichage(), 3);
    }

    // Where the camera shows the point `p` of its own space (x towards the camera, y to the right,
    // z up, origin at the look-at point): GL window coordinates, device pixels from the bottom left
    // of the drawable. Worked out from the camera alone: eye at distance 20, 35 degrees high, the
    // viewport the view's outer size with the drawable at its bottom left.
    std::array<double, 2> Fenetre_Camera(const Vec3& p, Projection projection) const {
        const double t = std::tan(17.5 * std::numbers::pi / 180);
        const double largeur = fenetre->Pic().width();
        const double hauteur = fenetre->Pic().height();
        const double aspect = largeur / hauteur;
        const double profondeur = projection == Projection::Perspective ? 20 - p.x : 20;
        const double nx = p.y / (profondeur * t * aspect);
        const double ny = p.z / (profondeur * t);
        return {(nx + 1) / 2 * largeur, (ny + 1) / 2 * hauteur};
    }

    // The drawable's row, from its top, of GL window row `y`.
    int Ligne(int y) const { return fenetre->Pic().Surface().height() - 1 - y; }

    // The device pixel of the drawable, from its top left, where the camera shows `p`.
    QPoint Pixel_Camera(const Vec3& p, Projection projection) const {
        const auto [x, y] = Fenetre_Camera(p, projection);
        return QPoint(static_cast<int>(std::floor(x)), Ligne(static_cast<int>(std::floor(y))));
    }

    // The 12 facets of a cube of half-side `a` centred on `c`, each face's normal outwards.
    static std::vector<std::array<Point3D, 4>> Cube_Autour(const Point3D& c, double a) {
        std::vector<std::array<Point3D, 4>> f;
        for (int axe = 0; axe < 3; ++axe) {
            for (const double s : {1.0, -1.0}) {
                // u, v span the face; (u, v, n) right-handed, so the corners turn anticlockwise.
                double n[3] = {0, 0, 0}, u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
                n[axe] = s;
                u[(axe + 1) % 3] = s;
                v[(axe + 2) % 3] = 1;
                const auto coin = [&](double i, double j) {
                    return Point3D{c.X + a * (n[0] + i * u[0] + j * v[0]),
                                   c.Y + a * (n[1] + i * u[1] + j * v[1]),
                                   c.Z + a * (n[2] + i * u[2] + j * v[2])};
                };
                const Point3D N{n[0], n[1], n[2]};
                f.push_back({N, coin(-1, -1), coin(1, -1), coin(1, 1)});
                f.push_back({N, coin(-1, -1), coin(1, 1), coin(-1, 1)});
            }
        }
        return f;
    }

    Clavier_X clavier;
};
