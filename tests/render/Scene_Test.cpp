// One frame of the scene, read back from the back buffer of a real window: background, grid,
// facets lit per display mode, the selected facet, blending, the transforms and failing steps.

#include "tests/render/Montage_Rendu.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using Scene = Montage_Rendu;

Point3D Unitaire(const Point3D& v) {
    const double n = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    return {v.X / n, v.Y / n, v.Z / n};
}

// Model to eye coordinates in the plain view of the fixture (no rotation, no pan, scale 1), for a
// point and for a direction.
Point3D Oeil(const Point3D& m) {
    return {m.Y, m.Z, m.X - 20};
}
Point3D Direction_Oeil(const Point3D& d) {
    return {d.Y, d.Z, d.X};
}

// The colour GL's lighting equation gives a flat-shaded primitive in material colour `c` at its
// provoking vertex `v` (model coordinates, plain view) with the facet normal `n`: the default
// global ambient 0.2 and light 0's ambient 1 times the material, plus light 0's diffuse 0.5 times
// max(0, N.L) times the material, each channel clamped to 1; then blended by `alpha` over `fond`.
Rgb Eclaire(Couleur c, const Point3D& n, const Point3D& v, double alpha = 1, Rgb fond = Gris) {
    const Point3D N = Unitaire(Direction_Oeil(n));
    const Point3D V = Oeil(v);
    const Point3D L = Unitaire({650 - V.X, 3300 - V.Y, -1000 - V.Z});
    const double nl = std::max(0.0, N.X * L.X + N.Y * L.Y + N.Z * L.Z);
    auto canal = [&](int materiau, int dessous) {
        const double m = materiau / 255.0;
        const double eclaire = std::min(1.0, (0.2 + 1.0) * m + 0.5 * nl * m);
        return static_cast<int>(std::lround((alpha * eclaire + (1 - alpha) * dessous / 255.0) * 255));
    };
    return Rgb{canal(c.R, fond.R), canal(c.G, fond.G), canal(c.B, fond.B)};
}

constexpr Couleur Materiau{100, 60, 20};
constexpr Couleur Bleu{0, 0, 255};

// The light stands behind the model as the viewer sees it (eye z -1000), high and to the right:
// a normal towards the viewer gets the ambient part only. The facets below carry normals turned
// towards the light, so that the diffuse part shows.
const Point3D Vers_Le_Haut{0, 0.6, 0.8};

// A large facet in the plane x = 0 around the centre of the view.
const Facette Face{Vers_Le_Haut, {0, -3, -2}, {0, 3, -2}, {0, 0, 3}};

// Two facets side by side, facet 1 on the left, facet 2 on the right.
const Facette Gauche{Vers_Le_Haut, {0, -4, -2}, {0, -1, -2}, {0, -1, 2}};
const Facette Droite{Vers_Le_Haut, {0, 1, -2}, {0, 4, -2}, {0, 1, 2}};

TEST_F(Scene, SansMaillageNiGrilleLeFondEstGrisEtLeTamponEstEchange) {
    const Image img = Dessine(false, 1);
    ASSERT_EQ(echanges_, 1);
    ASSERT_EQ(img.Largeur, W);
    ASSERT_EQ(img.Hauteur, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_TRUE(Proche(img.Pixel(x, y), Gris, 1)) << x << ", " << y << ": " << img.Pixel(x, y);
        }
    }
}

struct Cas_Grille {
    std::int16_t Taille, Pas;
    std::vector<double> Lignes;   // positions of the lines of each family
    std::vector<double> Absentes; // positions inside the grid where no line stands
};

void PrintTo(const Cas_Grille& c, std::ostream* os) {
    *os << "Taille " << c.Taille << ", Pas " << c.Pas;
}

class Grille : public Montage_Rendu, public ::testing::WithParamInterface<Cas_Grille> {};

TEST_P(Grille, LesLignesBlanchesSontOuLesPlaceLePas) {
    const Cas_Grille& c = GetParam();
    // The start-up view.
    Rot_Y = 30;
    Rot_X = 0;
    Rot_Z = 45;
    Echelle = 0.005F;
    Grille_Taille = c.Taille;
    Grille_Pas = c.Pas;
    const Image img = Dessine(true, 1);
    ASSERT_FALSE(img.Vide());

    int verifies = 0;
    auto verifie = [&](double x, double y, bool ligne) {
        const auto [px, py] = Projette({x, y, 0});
        if (px < 2 || py < 2 || px >= W - 2 || py >= H - 2) {
            return;
        }
        ++verifies;
        if (ligne) {
            EXPECT_TRUE(img.Contient_Pres(px, py, Blanc)) << "line expected at (" << x << ", " << y << ")";
        } else {
            EXPECT_TRUE(Proche(img.Pixel(px, py), Gris, 1))
                << "no line expected at (" << x << ", " << y << "): " << img.Pixel(px, py);
        }
    };
    for (double a : c.Lignes) {
        for (double b : c.Absentes) {
            verifie(a, b, true); // first family, x = a
            verifie(b, a, true); // second family, y = a
            for (double b2 : c.Absentes) {
                verifie(b, b2, false);
            }
        }
        // Each line runs from -Grille_Taille to Grille_Taille and no further.
        verifie(a, 1.1 * c.Taille, false);
        verifie(-1.1 * c.Taille, a, false);
    }
    EXPECT_GT(verifies, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Pas, Grille,
    ::testing::Values(
        // The start-up grid: 11 lines per family, 200 apart.
        Cas_Grille{1000,
                   20,
                   {-1000, -800, -600, -400, -200, 0, 200, 400, 600, 800, 1000},
                   {-900, -500, -100, 300, 700}},
        // r = 33.33...: seven lines from -1000, none at 1000.
        Cas_Grille{
            1000, 30, {-1000, -700, -400, -100, 200, 500, 800}, {-850, -550, -250, 50, 350, 650, 900, 1000}},
        // A wider step: r = 10, three lines at -1000, 0 and 1000.
        Cas_Grille{1000, 100, {-1000, 0, 1000}, {-500, 500}}),
    [](const ::testing::TestParamInfo<Cas_Grille>& info) { return "Pas" + std::to_string(info.param.Pas); });

TEST_F(Scene, UnPasNulNeDessineAucuneGrille) {
    Rot_Y = 30;
    Rot_Z = 45;
    Echelle = 0.005F;
    Grille_Pas = 0;
    const Image img = Dessine(true, 1);
    ASSERT_FALSE(img.Vide());
    const Image fond = Dessine(false, 1);
    EXPECT_EQ(img, fond);
}

TEST_F(Scene, UneFacetteEstEclaireeSelonLeMode) {
    Donne_Piece({Face}, Materiau);
    const auto centre = Projette({0, 0, 0});
    const auto milieu_base = Projette({0, 0, -2}); // edge A-B, whose last vertex is B
    const auto milieu_cote = Projette({0, 1.5, 0.5});

    // Shaded and hidden line: the triangle takes the colour lit at its last vertex, C, with the
    // normal the mesh gives, whatever way the facet itself faces.
    for (const Point3D& normale : {Point3D{1, 0, 0}, Point3D{-1, 0, 0}, Point3D{0, 0, 1}, Vers_Le_Haut}) {
        Piece.Geometrie.Normales[0] = normale;
        const Rgb remplie = Eclaire(Materiau, normale, Face.C);
        for (std::int16_t mode : {3, 1}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", normal " << normale.X << " " << normale.Y
                                            << " " << normale.Z << ", expected " << remplie);
            const Image img = Dessine(false, mode);
            EXPECT_TRUE(Proche(img.Pixel(centre[0], centre[1]), remplie)) << img.Pixel(centre[0], centre[1]);
            EXPECT_EQ(img.Contient_Pres(milieu_base[0], milieu_base[1], Noir, 1, 0), mode == 1);
            EXPECT_EQ(img.Contient_Pres(milieu_cote[0], milieu_cote[1], Noir, 1, 0), mode == 1);
        }
    }
    Piece.Geometrie.Normales[0] = Face.N;

    // Wireframe: outlines only, each segment lit at its second vertex.
    const Image fil = Dessine(false, 2);
    EXPECT_TRUE(Proche(fil.Pixel(centre[0], centre[1]), Gris, 1));
    EXPECT_TRUE(fil.Contient_Pres(milieu_base[0], milieu_base[1], Eclaire(Materiau, Face.N, Face.B)));
    EXPECT_FALSE(fil.Contient_Pres(milieu_base[0], milieu_base[1], Noir, 1, 0));
}

TEST_F(Scene, LesModesHorsDeUnADeuxSontOmbres) {
    Donne_Piece({Face, Gauche}, Materiau);
    const Image ombree = Dessine(true, 3);
    for (std::int16_t mode : {0, 4, -1, 32767}) {
        EXPECT_EQ(Dessine(true, mode), ombree) << mode;
    }
    EXPECT_NE(Dessine(true, 1), ombree);
}

TEST_F(Scene, LaFacetteSelectionneeEstBleue) {
    Donne_Piece({Gauche, Droite}, Materiau);
    const auto g = Projette({0, -2, -1});
    const auto d = Projette({0, 2, -1});
    const Rgb bleue = Eclaire(Bleu, Droite.N, Droite.C);
    ASSERT_TRUE(Proche(bleue, Rgb{0, 0, 255}));

    struct Cas {
        std::int32_t selection;
        Rgb gauche, droite;
    };
    const Cas cas[] = {
        {0, Eclaire(Materiau, Gauche.N, Gauche.C), Eclaire(Materiau, Droite.N, Droite.C)},
        {1, bleue, Eclaire(Materiau, Droite.N, Droite.C)},
        {2, Eclaire(Materiau, Gauche.N, Gauche.C), bleue},
        {3, Eclaire(Materiau, Gauche.N, Gauche.C), Eclaire(Materiau, Droite.N, Droite.C)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.selection);
        Num_Selection = c.selection;
        for (std::int16_t mode : {1, 3}) {
            const Image img = Dessine(false, mode);
            EXPECT_TRUE(Proche(img.Pixel(g[0], g[1]), c.gauche)) << img.Pixel(g[0], g[1]);
            EXPECT_TRUE(Proche(img.Pixel(d[0], d[1]), c.droite)) << img.Pixel(d[0], d[1]);
        }
    }

    // The selected facet keeps its black outline in hidden line; in wireframe the outline is blue.
    Num_Selection = 2;
    const auto bord = Projette({0, 2.5, -2});
    EXPECT_TRUE(Dessine(false, 1).Contient_Pres(bord[0], bord[1], Noir, 1, 0));
    EXPECT_TRUE(Dessine(false, 2).Contient_Pres(bord[0], bord[1], Eclaire(Bleu, Droite.N, Droite.B)));
}

TEST_F(Scene, LesFacettesTransparentesSeMelentAuFond) {
    Donne_Piece({Face}, Materiau);
    const auto centre = Projette({0, 0, 0});
    for (float alpha : {0.0F, 0.25F, 0.5F, 1.0F}) {
        SCOPED_TRACE(alpha);
        Alpha = alpha;
        const Image img = Dessine(false, 3);
        EXPECT_TRUE(Proche(img.Pixel(centre[0], centre[1]), Eclaire(Materiau, Face.N, Face.C, alpha)))
            << img.Pixel(centre[0], centre[1]);
    }
}

// A far facet (number 1) partly hidden behind a near one (number 2), in hidden line.
const Facette Loin{Vers_Le_Haut, {-2, -4, -3}, {-2, 4, -3}, {-2, 0, 4}};
const Facette Pres{Vers_Le_Haut, {2, -5, 0}, {2, 5, 0}, {2, 0, 2}};

TEST_F(Scene, EnTraitCacheLesContoursCachesLeRestent) {
    Donne_Piece({Loin, Pres}, Materiau);
    // Two points of the far facet's left edge: one behind the near facet, one below it.
    const auto cache = Projette({-2, -2, 0.5});
    const auto visible = Projette({-2, -4 + 4 * (1.0 / 7.0), -2});
    const auto bord_pres = Projette({2, -2, 0}); // the near facet's base

    const Image opaque = Dessine(false, 1);
    EXPECT_FALSE(opaque.Contient_Pres(cache[0], cache[1], Noir, 2, 0));
    EXPECT_TRUE(Proche(opaque.Pixel(cache[0], cache[1]), Eclaire(Materiau, Pres.N, Pres.C)));
    EXPECT_TRUE(opaque.Contient_Pres(visible[0], visible[1], Noir, 1, 0));
    EXPECT_TRUE(opaque.Contient_Pres(bord_pres[0], bord_pres[1], Noir, 1, 0));

    // Clear facets leave the background but still hide the outlines behind them.
    Alpha = 0;
    const Image clair = Dessine(false, 1);
    EXPECT_FALSE(clair.Contient_Pres(cache[0], cache[1], Noir, 2, 0));
    EXPECT_TRUE(Proche(clair.Pixel(cache[0], cache[1]), Gris, 1));
    EXPECT_TRUE(clair.Contient_Pres(visible[0], visible[1], Noir, 1, 0));
    EXPECT_TRUE(clair.Contient_Pres(bord_pres[0], bord_pres[1], Noir, 1, 0));
}

// Where the coloured pixels of a frame lie on average.
std::array<double, 2> Centre_Colore(const Image& img) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.Hauteur; ++y) {
        for (int x = 0; x < img.Largeur; ++x) {
            if (!Proche(img.Pixel(x, y), Gris, 3)) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return {n > 0 ? sx / n : -1, n > 0 ? sy / n : -1};
}

TEST_F(Scene, LePanoramiqueDeplaceLeModeleSurSesAxes) {
    Rot_Y = 30;
    Rot_Z = 45;
    Donne_Piece({{{0, 0, 1}, {-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0, 0.5, 0}}}, Materiau);
    const auto depart = Centre_Colore(Dessine(false, 3));
    ASSERT_GE(depart[0], 0);

    // Trans_H moves the model along (1, 1, 0), which the start-up orientation puts to the right.
    Trans_H = 2;
    const auto droite = Centre_Colore(Dessine(false, 3));
    EXPECT_GT(droite[0] - depart[0], 30);
    EXPECT_NEAR(droite[1], depart[1], 1.0);

    // Trans_V moves it along its own z axis: straight up on the screen.
    Trans_H = 0;
    Trans_V = 2;
    const auto haut = Centre_Colore(Dessine(false, 3));
    EXPECT_GT(haut[1] - depart[1], 20);
    EXPECT_NEAR(haut[0], depart[0], 1.0);
}

TEST_F(Scene, UneEtapeQuiEchoueEstSauteeEtLaTrameVaAuBout) {
    Donne_Piece({Face}, Materiau);
    Echelle = 1.5F;
    const Image sans_pan = Dessine(false, 3);
    // The pan times the scale overflows a 32-bit float: the translation is skipped, nothing else.
    Trans_H = FLT_MAX;
    const Image pan_trop_grand = Dessine(false, 3);
    EXPECT_EQ(echanges_, 1);
    EXPECT_EQ(pan_trop_grand, sans_pan);
}

// A scene drawn in a given state: what the state is called, whether the grid is drawn, and how the
// view and the mesh are set up.
struct Cas_Trame {
    const char* Nom;
    bool Grille;
    void (*Prepare)();
};

void PrintTo(const Cas_Trame& c, std::ostream* os) {
    *os << c.Nom;
}

// Facet 1 complete on the left, facet 2 (right) incomplete in each way.
const Cas_Trame Maillages_Incomplets[] = {
    {"NormaleManquante", false,
     [] {
         Donne_Piece({Gauche, Droite}, Materiau);
         Piece.Geometrie.Normales.Redimensionne(0);
     }},
    {"SommetManquant", false,
     [] {
         Donne_Piece({Gauche, Droite}, Materiau);
         Piece.Geometrie.Sommets.Redimensionne(4);
     }},
    {"CompteAuDelaDesTableaux", false,
     [] {
         Donne_Piece({Gauche}, Materiau);
         Piece.Geometrie.Nb_Facettes = 40;
     }},
    {"SommetHorsDesFloats", false,
     [] {
         Donne_Piece({Gauche, Droite}, Materiau);
         Piece.Geometrie.Sommets[4] = {0, 1e300, 0};
     }},
};

TEST_F(Scene, LeMaillageSArreteALaPremiereFacetteIncomplete) {
    const auto g = Projette({0, -2, -1});
    const auto d = Projette({0, 2, -1});
    for (const Cas_Trame& c : Maillages_Incomplets) {
        SCOPED_TRACE(c.Nom);
        c.Prepare();
        for (std::int16_t mode : {1, 2, 3}) {
            const Image img = Dessine(false, mode);
            ASSERT_FALSE(img.Vide());
            if (mode != 2) {
                EXPECT_TRUE(Proche(img.Pixel(g[0], g[1]), Eclaire(Materiau, Gauche.N, Gauche.C)));
            }
            EXPECT_TRUE(Proche(img.Pixel(d[0], d[1]), Gris, 1));
        }
    }
}

// Whatever a frame drew and whichever step failed, it leaves the modelview matrix as it found it:
// the identity, alone on its stack, the current matrix.
class Apres_La_Trame : public Montage_Rendu, public ::testing::WithParamInterface<Cas_Trame> {};

TEST_P(Apres_La_Trame, LaMatriceModeleEstLIdentite) {
    GetParam().Prepare();
    for (std::int16_t mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        ASSERT_FALSE(Dessine(GetParam().Grille, mode).Vide());
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(std::vector<GLdouble>(m, m + 16),
                  (std::vector<GLdouble>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        GLint pile = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pile);
        EXPECT_EQ(pile, 1);
        GLint mode_matrice = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode_matrice);
        EXPECT_EQ(mode_matrice, GL_MODELVIEW);
    }
}

std::string Nom_Trame(const ::testing::TestParamInfo<Cas_Trame>& i) {
    return i.param.Nom;
}

const Cas_Trame Vues_Transformees[] = {
    {"TourneeDeplaceeEtReduiteAvecGrille", true,
     [] {
         Rot_X = 10;
         Rot_Y = 30;
         Rot_Z = 45;
         Trans_H = 3;
         Trans_V = -2;
         Echelle = 0.2F;
         Donne_Piece({Face}, Materiau);
     }},
    // The pan times the scale overflows a 32-bit float.
    {"PanQuiEchoue", false,
     [] {
         Echelle = 1.5F;
         Trans_H = FLT_MAX;
         Donne_Piece({Face}, Materiau);
     }},
};

INSTANTIATE_TEST_SUITE_P(Vue, Apres_La_Trame, ::testing::ValuesIn(Vues_Transformees), Nom_Trame);
INSTANTIATE_TEST_SUITE_P(MaillageIncomplet, Apres_La_Trame, ::testing::ValuesIn(Maillages_Incomplets),
                         Nom_Trame);

} // namespace
