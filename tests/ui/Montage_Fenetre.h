#pragma once
// The fixture of the window suites: the real FrmVisu loaded and shown under Xvfb with real Mesa GL,
// the dialogs answered by a script, each frame's back buffer read just before its swap, and small
// ASCII STL files written into a temporary folder.

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/OpenGL.h"
#include "render/Plateforme_GL.h"
#include "render/Surface_GL.h"
#include "tests/support/Dialogues_Test.h"
#include "tests/support/Dossier_Temporaire.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include <GL/gl.h>
#include <QCursor>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Rgb {
    int R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A frame read back from the back buffer, rows bottom first as GL gives them.
struct Image {
    int Largeur = 0;
    int Hauteur = 0;
    std::vector<std::uint8_t> Octets;

    bool Vide() const { return Octets.empty(); }
    // (x, y) from the top left, as the pointer counts.
    Rgb Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(Hauteur - 1 - y) * Largeur + x) * 4;
        return Rgb{Octets[i], Octets[i + 1], Octets[i + 2]};
    }
    // Pixels whose colour the predicate accepts.
    template <class Predicat> int Compte(Predicat p) const {
        int n = 0;
        for (int y = 0; y < Hauteur; ++y) {
            for (int x = 0; x < Largeur; ++x) {
                n += p(Pixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

// The lit part colour: reds well above blues, as (200, 100, 0) lit by the white light gives.
inline bool Teinte_Piece(const Rgb& c) {
    return c.R > c.B + 60 && c.R > c.G + 20;
}

// Returns the process-wide state to what it is when the process starts.
inline void Etat_De_Depart() {
    Vue_Courante = Etat_Vue{};
    PI = Rad_Deg = 0.0;
    Piece = Maillage{};
    Enc_Min = Enc_Max = Point3D{};
}

class Montage_Fenetre : public ::testing::Test {
  protected:
    void SetUp() override {
        Etat_De_Depart();
        // The real pointer away from the window: a window of another test appearing or going under
        // it would send our view a pointer move, and with it a facet selection.
        QCursor::setPos(QPoint(0, 0));
        plateforme::fixe_avant_echange([this] { Lit_Tampon(); });
        fenetre = std::make_unique<FrmVisu>();
        fenetre->Form_Load();
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Surface()));
        Attend_Calme();
    }

    void TearDown() override {
        fenetre.reset();
        plateforme::fixe_avant_echange({});
        EXPECT_EQ(hRC, nullptr);
    }

    FrmVisu& F() { return *fenetre; }
    Surface_GL& Surface() { return fenetre->Pic().Surface(); }

    // Lets the pending events (expose, resize, repaint) run.
    static void Attend_Calme() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
        }
    }

    // Gives the window the inner size w x h and waits until its inner area has it.
    bool Dimensionne(int w, int h) {
        fenetre->resize(w, h + fenetre->menuBar()->height());
        return QTest::qWaitFor([&] { return fenetre->centralWidget()->size() == QSize(w, h); });
    }

    // Writes an ASCII STL file with CR LF line ends (or `fin` between lines) and gives its path.
    std::string Ecrit_Fichier(const std::string& nom, const std::string& texte) {
        return dossier.Ecrit(nom, texte);
    }

    // A closed cube of 12 facets, side 2a, centred on the origin.
    static std::string Cube(double a, const std::string& fin = "\r\n") {
        struct F {
            double n[3];
            double v[3][3];
        };
        const double m = -a;
        const F faces[] = {
            {{0, 0, -1}, {{m, m, m}, {m, a, m}, {a, a, m}}}, {{0, 0, -1}, {{m, m, m}, {a, a, m}, {a, m, m}}},
            {{0, 0, 1}, {{m, m, a}, {a, m, a}, {a, a, a}}},  {{0, 0, 1}, {{m, m, a}, {a, a, a}, {m, a, a}}},
            {{0, -1, 0}, {{m, m, m}, {a, m, m}, {a, m, a}}}, {{0, -1, 0}, {{m, m, m}, {a, m, a}, {m, m, a}}},
            {{0, 1, 0}, {{m, a, m}, {m, a, a}, {a, a, a}}},  {{0, 1, 0}, {{m, a, m}, {a, a, a}, {a, a, m}}},
            {{-1, 0, 0}, {{m, m, m}, {m, m, a}, {m, a, a}}}, {{-1, 0, 0}, {{m, m, m}, {m, a, a}, {m, a, m}}},
            {{1, 0, 0}, {{a, m, m}, {a, a, m}, {a, a, a}}},  {{1, 0, 0}, {{a, m, m}, {a, a, a}, {a, m, a}}},
        };
        std::string t = "solid cube" + fin;
        for (const F& f : faces) {
            t += "  facet normal " + std::to_string(f.n[0]) + " " + std::to_string(f.n[1]) + " " +
                 std::to_string(f.n[2]) + fin + "    outer loop" + fin;
            for (const auto& v : f.v) {
                t += "      vertex " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                     std::to_string(v[2]) + fin;
            }
            t += "    endloop" + fin + "  endfacet" + fin;
        }
        return t + "endsolid cube" + fin;
    }

    // Runs the open command through its menu action, the dialog answering `chemin`.
    void Ouvre(const std::string& chemin) {
        dialogues.fichiers.push_back(chemin);
        fenetre->mnuCharger().trigger();
    }

    // The frame of the next redraw request.
    Image Dessine() {
        image = Image{};
        fenetre->Pic_Paint();
        return image;
    }

    Dialogues_Test dialogues;
    Dossier_Temporaire dossier;
    std::unique_ptr<FrmVisu> fenetre;
    Image image; // the last frame swapped
    int images = 0;

    // Reads the back buffer into `image`; the fixture runs it just before each swap.
    void Lit_Tampon() {
        if (!fenetre) {
            return;
        }
        // The viewport is the view's outer size; the drawable is its inner area, the surface.
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        const QSize surface = fenetre->Pic().Surface().size() * fenetre->Pic().Surface().devicePixelRatio();
        image.Largeur = std::min<int>(vp[2], surface.width());
        image.Hauteur = std::min<int>(vp[3], surface.height());
        image.Octets.assign(
            static_cast<std::size_t>(image.Largeur) * static_cast<std::size_t>(image.Hauteur) * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, image.Largeur, image.Hauteur, GL_RGBA, GL_UNSIGNED_BYTE, image.Octets.data());
        ++images;
    }
};
