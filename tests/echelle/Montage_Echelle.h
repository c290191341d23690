#pragma once
// The fixture of the scale suites: the window of the window suites on a screen of Rapport() device
// pixels per logical pixel (QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS, set by each CTest entry),
// on an X server of its own. Each frame is kept with the matrices it was drawn under, and the real
// pointer is moved by the X server itself, to any device pixel of the view.

#include "tests/ui/Montage_Fenetre.h"

#include <GL/glu.h>
#include <QObject>
#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

class Montage_Echelle : public Montage_Fenetre {
  protected:
    void SetUp() override {
        Montage_Fenetre::SetUp();
        plateforme::fixe_avant_echange([this] {
            Lit_Tampon();
            glGetDoublev(GL_MODELVIEW_MATRIX, modele_.data());
            glGetDoublev(GL_PROJECTION_MATRIX, projection_.data());
            glGetIntegerv(GL_VIEWPORT, viewport_.data());
        });
        x_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(x_), 0);
    }

    void TearDown() override {
        xcb_disconnect(x_);
        Montage_Fenetre::TearDown();
    }

    double Rapport() { return Surface().devicePixelRatio(); }

    // Where a model point falls under the matrices of the last frame: GL window coordinates, device
    // pixels from the bottom left of the drawable.
    std::array<double, 2> Projette(const Point3D& P) const {
        GLdouble x = 0, y = 0, z = 0;
        gluProject(P.X, P.Y, P.Z, modele_.data(), projection_.data(), viewport_.data(), &x, &y, &z);
        return {x, y};
    }

    // Moves the X pointer onto device pixel `pixel` of the drawable (from its top left) and waits
    // until the view has handled that move: the selection pass and the redraw have run.
    bool Pointe(QPoint pixel) {
        bool recu = false;
        const double r = Rapport();
        const auto lien = QObject::connect(&Surface(), &Surface_GL::souris_deplacee,
                                           [&](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF p) {
                                               recu = std::abs(p.x() * r - pixel.x()) < 0.01 &&
                                                      std::abs(p.y() * r - pixel.y()) < 0.01;
                                           });
        xcb_warp_pointer(x_, XCB_NONE, static_cast<xcb_window_t>(Surface().winId()), 0, 0, 0, 0,
                         static_cast<std::int16_t>(pixel.x()), static_cast<std::int16_t>(pixel.y()));
        xcb_flush(x_);
        const bool ok = QTest::qWaitFor([&] { return recu; }, 3000);
        QObject::disconnect(lien);
        return ok;
    }

    // A 4 x 4 checkerboard of right-angled facets 20 wide over x and y in [-40, 40] at height z, with
    // a point inside each, 6 from its right angle along both sides.
    struct Damier {
        std::vector<std::array<Point3D, 4>> Facettes;
        std::vector<Point3D> Centres;
    };
    static Damier Damier_A(double z) {
        Damier d;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const double x = -40 + 20.0 * i, y = -40 + 20.0 * j;
                d.Facettes.push_back(
                    {Point3D{0, 0, 1}, Point3D{x, y, z}, Point3D{x + 20, y, z}, Point3D{x, y + 20, z}});
                d.Centres.push_back({x + 6, y + 6, z});
            }
        }
        return d;
    }

    // An ASCII STL file of the given facets (normal, then three vertices each).
    static std::string Facettes(const std::vector<std::array<Point3D, 4>>& facettes) {
        std::string t = "solid essai\r\n";
        const auto point = [](const Point3D& p) {
            return std::to_string(p.X) + " " + std::to_string(p.Y) + " " + std::to_string(p.Z) + "\r\n";
        };
        for (const auto& f : facettes) {
            t += "facet normal " + point(f[0]) + "outer loop\r\n";
            for (int i = 1; i < 4; ++i) {
                t += "vertex " + point(f[static_cast<std::size_t>(i)]);
            }
            t += "endloop\r\nendfacet\r\n";
        }
        return t + "endsolid essai\r\n";
    }

  private:
    std::array<GLdouble, 16> modele_{};
    std::array<GLdouble, 16> projection_{};
    std::array<GLint, 4> viewport_{};
    xcb_connection_t* x_ = nullptr;
};
