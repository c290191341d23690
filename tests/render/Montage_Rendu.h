#pragma once
// The fixture the rendering suites draw on: a real Surface_GL window under Xvfb seen through a small
// Vue_GL, a context made as the window's Load and first Resize make it, the back buffer read just
// before each swap, and a few helpers to build meshes and project model points.

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/OpenGL.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

class Vue_Essai : public Vue_GL {
  public:
    Vue_Essai(int largeur, int hauteur) : largeur_(largeur), hauteur_(hauteur) {
        surface_.resize(largeur, hauteur);
    }
    Surface_GL& Contexte_Peripherique() override { return surface_; }
    double Largeur() const override { return largeur_; }
    double Hauteur() const override { return hauteur_; }
    // The outer size the window's layout would report; the surface follows its rounded value.
    void Dimensionne(double largeur, double hauteur) {
        largeur_ = largeur;
        hauteur_ = hauteur;
        surface_.resize(static_cast<int>(largeur), static_cast<int>(hauteur));
    }

  private:
    Surface_GL surface_;
    double largeur_;
    double hauteur_;
};

struct Rgb {
    int R = 0, G = 0, B = 0;
};

inline bool Proche(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
           std::abs(a.B - b.B) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

// A frame as read back from the back buffer; coordinates are GL window coordinates (origin at the
// bottom left), as gluProject gives them.
struct Image {
    int Largeur = 0;
    int Hauteur = 0;
    std::vector<std::uint8_t> Octets; // RGBA rows, bottom row first

    bool Vide() const { return Octets.empty(); }
    Rgb Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * Largeur + x) * 4;
        return Rgb{Octets[i], Octets[i + 1], Octets[i + 2]};
    }
    // Whether some pixel within `rayon` of (x, y) is within `tolerance` of `c`.
    bool Contient_Pres(int x, int y, const Rgb& c, int rayon = 1, int tolerance = 2) const {
        for (int dy = -rayon; dy <= rayon; ++dy) {
            for (int dx = -rayon; dx <= rayon; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < Largeur && py < Hauteur &&
                    Proche(Pixel(px, py), c, tolerance)) {
                    return true;
                }
            }
        }
        return false;
    }
    friend bool operator==(const Image&, const Image&) = default;
};

// The back buffer over the current viewport, as the frame left it before its swap.
inline Image Lit_Tampon_Arriere() {
    Image img;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    img.Largeur = vp[2];
    img.Hauteur = vp[3];
    img.Octets.assign(static_cast<std::size_t>(vp[2]) * vp[3] * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, img.Octets.data());
    return img;
}

inline const Rgb Gris{128, 128, 128};
inline const Rgb Blanc{255, 255, 255};
inline const Rgb Noir{0, 0, 0};

// A facet as the tests write it: its normal, then its three vertices.
struct Facette {
    Point3D N, A, B, C;
};

// Fills Piece as the reader leaves it: n facets, each array ending one element past the last facet.
inline void Donne_Piece(const std::vector<Facette>& facettes, Couleur couleur = {100, 60, 20}) {
    Init_Piece(Piece);
    const auto n = static_cast<std::int64_t>(facettes.size());
    Piece.Geometrie.Nb_Facettes = static_cast<double>(n);
    Piece.Geometrie.Normales.Redimensionne(n);
    Piece.Geometrie.Centres.Redimensionne(n);
    Piece.Geometrie.Sommets.Redimensionne(3 * n);
    for (std::int64_t i = 0; i < n; ++i) {
        const Facette& f = facettes[static_cast<std::size_t>(i)];
        Piece.Geometrie.Normales[i] = f.N;
        Piece.Geometrie.Sommets[3 * i] = f.A;
        Piece.Geometrie.Sommets[3 * i + 1] = f.B;
        Piece.Geometrie.Sommets[3 * i + 2] = f.C;
    }
    Piece.Couleur = couleur;
}

inline constexpr Position_Lumiere Lumiere_Depart{650, 3300, -1000};

class Montage_Rendu : public ::testing::Test {
  protected:
    static constexpr int W = 320;
    static constexpr int H = 240;

    void SetUp() override {
        // The window's Load makes the first context before the view is shown; the first Resize
        // makes it again on the shown view.
        Init_OpenGL(vue, Lumiere_Depart);
        vue.Contexte_Peripherique().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue.Contexte_Peripherique()));
        Init_OpenGL(vue, Lumiere_Depart);
        ASSERT_NE(hRC, nullptr);
        plateforme::fixe_avant_echange([this] { Lit_Tampon(); });

        // A plain view: no rotation, no pan, scale 1, so that model (x, y, z) is seen at eye
        // coordinates (y, z, x - 20): y to the right, z up, x towards the viewer.
        Vue_Courante = Etat_Vue{.Echelle = 1, .Grille_Taille = 1000, .Grille_Pas = 20, .Alpha = 1};
        Init_Piece(Piece);
    }

    void TearDown() override {
        plateforme::fixe_avant_echange({});
        Libere_Contexte();
        Init_Piece(Piece);
        Num_Selection = 0;
    }

    // Draws one frame and gives what it put in the back buffer (empty when no swap took place).
    Image Dessine(bool grille, std::int16_t mode) {
        derniere_ = Image{};
        echanges_ = 0;
        Dessine_Scene(vue, grille, mode);
        return derniere_;
    }

    // The window position of a model point under the frame's transforms (the view state now), in
    // GL window coordinates (origin at the bottom left).
    std::array<double, 2> Projette_Exact(const Point3D& P) {
        GLdouble modele[16], projection[16];
        GLint vp[4];
        glLoadIdentity();
        gluLookAt(20, 0, 0, 0, 0, 0, 0, 0, 20);
        glRotatef(Rot_Y, 0, 1, 0);
        glRotatef(Rot_X, 1, 0, 0);
        glRotatef(Rot_Z, 0, 0, 1);
        glTranslatef(Trans_H * Echelle, Trans_H * Echelle, Trans_V * Echelle);
        glScalef(Echelle, Echelle, Echelle);
        glGetDoublev(GL_MODELVIEW_MATRIX, modele);
        glLoadIdentity();
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLdouble x = 0, y = 0, z = 0;
        gluProject(P.X, P.Y, P.Z, modele, projection, vp, &x, &y, &z);
        return {x, y};
    }
    // The pixel a model point falls in.
    std::array<int, 2> Projette(const Point3D& P) {
        const auto [x, y] = Projette_Exact(P);
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    // The pointer position (from the top left of the view) over a model point.
    std::array<float, 2> Pointeur(const Point3D& P) {
        const auto [x, y] = Projette_Exact(P);
        return {static_cast<float>(x), static_cast<float>(H - y)};
    }

    Vue_Essai vue{W, H};
    int echanges_ = 0;

  private:
    void Lit_Tampon() {
        ++echanges_;
        derniere_ = Lit_Tampon_Arriere();
    }

    Image derniere_;
};
