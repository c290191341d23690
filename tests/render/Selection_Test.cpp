// The facet under the pointer through GL's own selection mode, on a real context.

#include "render/Selection.h"
#include "tests/render/Montage_Rendu.h"

#include <QOpenGLContext>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class Selection : public Montage_Rendu {
  protected:
    // Picks at the pointer position over model point P.
    std::int32_t Choisit(const Point3D& P, bool grille, std::int16_t mode) {
        const auto [x, y] = Pointeur(P);
        return Selection_Facette(vue, x, y, grille, mode);
    }
};

// In the plain view of the fixture, x is the depth (towards the viewer), y right and z up.
Facette Carre_Moitie(double x, double y0, double y1, double z0, double z1) {
    return Facette{{1, 0, 0}, {x, y0, z0}, {x, y1, z0}, {x, y0, z1}};
}
const Facette Grande = Carre_Moitie(0, -3, 3, -3, 3); // covers the centre of the view

TEST_F(Selection, LeFondNeSelectionneRien) {
    Num_Selection = 7;
    EXPECT_EQ(Choisit({0, 0, 0}, false, 3), 0);
    EXPECT_EQ(Num_Selection, 0);

    Donne_Piece({Grande});
    Num_Selection = 7;
    EXPECT_EQ(Choisit({0, 5, 4}, true, 3), 0); // beside the facet
    EXPECT_EQ(Num_Selection, 0);
    EXPECT_EQ(Choisit({0, -1, -1}, true, 3), 1);
    EXPECT_EQ(Num_Selection, 1);
}

TEST_F(Selection, LaFacetteSousLePointeurPorteSonNumero) {
    // A row of twelve facets: the pointer over each gives its number.
    std::vector<Facette> rangee;
    for (int k = 0; k < 12; ++k) {
        rangee.push_back(Carre_Moitie(0, -6 + k, -5 + k, -1, 1));
    }
    Donne_Piece(rangee);
    for (int k = 0; k < 12; ++k) {
        for (std::int16_t mode : {1, 3, 0}) {
            EXPECT_EQ(Choisit({0, -5.8 + k, -0.8}, false, mode), k + 1)
                << "facet " << k + 1 << ", mode " << mode;
        }
    }
}

TEST_F(Selection, UneLigneDeGrilleSeuleNeSelectionneRienEtNeMasqueAucuneFacette) {
    // In the plain view the grid's plane z = 0 is seen edge on: the line x = 0 crosses the view
    // horizontally through its centre, in front of a facet standing behind it.
    Donne_Piece({Carre_Moitie(-1, 1, 3, -2, 2)});
    EXPECT_EQ(Choisit({0, -2, 0}, true, 3), 0);   // the line alone
    EXPECT_EQ(Choisit({-1, 1.5, 0}, true, 3), 1); // the line over the facet
    EXPECT_EQ(Choisit({-1, 1.5, 0}, false, 3), 1);
}

TEST_F(Selection, LaFacetteLaPlusProcheGagne) {
    const Facette loin = Carre_Moitie(-1, -3, 3, -3, 3);
    const Facette pres = Carre_Moitie(1, -2, 2, -2, 2);
    struct Cas {
        std::vector<Facette> facettes;
        std::int32_t attendue;
    };
    const Cas cas[] = {
        {{loin, pres}, 2},
        {{pres, loin}, 1},
        {{loin, loin, pres, loin}, 3},
    };
    for (float alpha : {1.0F, 0.3F, 0.0F}) {
        Alpha = alpha;
        for (const Cas& c : cas) {
            Donne_Piece(c.facettes);
            for (std::int16_t mode : {1, 3}) {
                EXPECT_EQ(Choisit({0, -1.5, -1.5}, false, mode), c.attendue)
                    << "alpha " << alpha << ", mode " << mode;
            }
        }
    }
    // Where only the far one lies under the pointer, it is picked.
    Alpha = 1;
    Donne_Piece({loin, pres});
    EXPECT_EQ(Choisit({-1, -2.5, -2.5}, false, 3), 1);
}

TEST_F(Selection, AProfondeurEgaleLePlusPetitNumeroGagne) {
    const Facette a = Carre_Moitie(0, -3, 3, -3, 3);
    const Facette loin = Carre_Moitie(-2, -3, 3, -3, 3);
    Donne_Piece({a, a, a});
    EXPECT_EQ(Choisit({0, -1, -1}, false, 3), 1);
    Donne_Piece({loin, a, a});
    EXPECT_EQ(Choisit({0, -1, -1}, false, 3), 2);
}

TEST_F(Selection, UneFacetteVueDeDosEstChoisieCommeDeFace) {
    // The same triangle wound both ways: one of them is seen from its back.
    const Facette face{{1, 0, 0}, {0, -3, -3}, {0, 3, -3}, {0, -3, 3}};
    const Facette dos{{-1, 0, 0}, {0, -3, -3}, {0, -3, 3}, {0, 3, -3}};
    for (const Facette& f : {face, dos}) {
        Donne_Piece({Carre_Moitie(-2, 3.5, 4, 0, 1), f});
        for (std::int16_t mode : {1, 3}) {
            EXPECT_EQ(Choisit({0, -1, -1}, false, mode), 2);
        }
    }
}

TEST_F(Selection, EnFilDeFerSeulsLesContoursSontChoisis) {
    Donne_Piece({Grande});
    EXPECT_EQ(Choisit({0, -1, -1}, false, 2), 0);  // inside, away from the outline
    EXPECT_EQ(Choisit({0, 0, -3}, false, 2), 1);   // on the bottom edge
    EXPECT_EQ(Choisit({0, -3, 0.5}, false, 2), 1); // on the left edge
    EXPECT_EQ(Choisit({0, 0, 0}, false, 2), 1);    // on the slanted edge
    EXPECT_EQ(Choisit({0, -1, -1}, false, 3), 1);
}

TEST_F(Selection, EnTraitCacheLesContoursNoirsNeSontJamaisChoisis) {
    // A far facet (1) whose outline passes behind a near one (2).
    const Facette loin = Carre_Moitie(-2, -3, 3, -3, 3);
    const Facette pres = Carre_Moitie(1, -4, -1, -2, 0.5);
    Donne_Piece({loin, pres});
    const Point3D contour_loin_cache{-2, -3, -1};  // the far left edge, behind the near facet
    const Point3D contour_loin_visible{-2, -3, 2}; // the far left edge, in the open
    // Hidden line: the filled facet in front is picked, not the outline behind it.
    EXPECT_EQ(Choisit(contour_loin_cache, false, 1), 2);
    EXPECT_EQ(Choisit(contour_loin_visible, false, 1), 1);
    EXPECT_EQ(Choisit({-2, 0, -1}, false, 1), 1);
    // Wireframe: the near facet's inside is not drawn, so the far outline is picked through it.
    EXPECT_EQ(Choisit(contour_loin_cache, false, 2), 1);
    EXPECT_EQ(Choisit({-2, 0, -1}, false, 2), 0);
}

TEST(Parcours_Selection, LeNomLePlusProcheGagneLesEnregistrementsSansNomJamais) {
    using Tampon = std::vector<std::uint32_t>;
    struct Cas {
        const char* nom;
        Tampon tampon;
        std::int32_t h;
        std::int32_t attendu;
    };
    const std::uint32_t Max = 0xFFFFFFFFU;
    const Cas cas[] = {
        {"no record", {}, 0, 0},
        {"one facet", {1, 500, 900, 7}, 1, 7},
        {"nearer wins", {1, 500, 900, 3, 1, 400, 950, 4, 1, 600, 700, 5}, 3, 4},
        {"tie to the first", {1, 400, 900, 3, 1, 400, 800, 4}, 2, 3},
        {"depths compared unsigned", {1, 0x80000000U, Max, 3, 1, 0x7FFFFFFFU, Max, 4}, 2, 4},
        {"unnamed nearer record neither wins nor blocks", {0, 10, 20, 1, 900, 950, 6, 0, 5, 6}, 3, 6},
        {"only unnamed records", {0, 10, 20, 0, 30, 40}, 2, 0},
        {"the farthest depth never wins", {1, Max, Max, 9}, 1, 0},
        {"overflow walks nothing", {1, 500, 900, 7}, -1, 0},
        {"two names: the first", {2, 300, 400, 11, 12}, 1, 11},
        {"count beyond the buffer", {1, 500, 900, 7}, 5, 7},
        {"record cut by the buffer's end", {1, 500, 900, 7, 1, 100}, 2, 7},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Numero_Plus_Proche(c.tampon, c.h), c.attendu) << c.nom;
    }
}

TEST_F(Selection, TropDeFacettesSousLePointeurPourLeTamponLaPlusProcheEstChoisieQuandMeme) {
    // `n` facets stacked one behind the other under the pointer, 0.002 apart from x = -2 towards the
    // viewer, those in `devant` brought forward to x = 1. Each record takes 4 entries of 512: GL's
    // pass overflows past 128 facets, or past 127 beside the grid's record.
    struct Cas {
        const char* nom;
        int n;
        std::vector<int> devant;
        bool grille;
        std::int16_t mode;
        std::int32_t attendue;
        bool deborde;
    };
    const Cas cas[] = {
        {"128 fit", 128, {}, false, 3, 128, false},
        {"128 fit in hidden line", 128, {5}, false, 1, 6, false},
        {"128 beside the grid's record", 128, {}, true, 3, 128, true},
        {"129, the nearest last", 129, {}, false, 3, 129, true},
        {"600, the nearest first", 600, {0}, false, 3, 1, true},
        {"600 in hidden line, the nearest in the middle", 600, {300}, false, 1, 301, true},
        {"600 with the grid, two nearest at equal depth", 600, {450, 200}, true, 3, 201, true},
        {"600 in wireframe, through their outlines", 600, {77}, false, 2, 78, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Facette> pile;
        for (int k = 0; k < c.n; ++k) {
            const bool devant = std::find(c.devant.begin(), c.devant.end(), k) != c.devant.end();
            pile.push_back(Carre_Moitie(devant ? 1 : -2 + 0.002 * k, -3, 3, -3, 3));
        }
        Donne_Piece(pile);
        // Wireframe: the pointer on the long edges, which all cross the view's axis; with the grid,
        // on its line across the middle of the view.
        const Point3D P = c.mode == 2 ? Point3D{0, 0, 0} : c.grille ? Point3D{0, -1, 0} : Point3D{0, -1, -1};
        const auto [x, y] = Pointeur(P);
        std::array<std::uint32_t, 512> tampon{};
        EXPECT_EQ(Passe_Selection(vue, x, y, c.grille, c.mode, Passe::Restreinte, tampon) < 0, c.deborde);
        Num_Selection = 5;
        EXPECT_EQ(Selection_Facette(vue, x, y, c.grille, c.mode), c.attendue);
        EXPECT_EQ(Num_Selection, c.attendue);
    }
}

TEST_F(Selection, LEtatDeGLEstRenduCommeAvant) {
    Rot_Y = 30;
    Rot_Z = 45;
    Echelle = 0.5F;
    Donne_Piece({Grande});
    std::array<GLdouble, 16> projection_avant{}, projection{}, modele{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection_avant.data());
    Selection_Facette(vue, 100, 100, true, 1);
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, modele.data());
    EXPECT_EQ(projection, projection_avant);
    EXPECT_EQ(modele, (std::array<GLdouble, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    GLint v = 0;
    glGetIntegerv(GL_RENDER_MODE, &v);
    EXPECT_EQ(v, GL_RENDER);
    glGetIntegerv(GL_MATRIX_MODE, &v);
    EXPECT_EQ(v, GL_MODELVIEW);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1);
    glGetIntegerv(GL_NAME_STACK_DEPTH, &v);
    EXPECT_EQ(v, 0);
    // The next frame draws as usual.
    EXPECT_FALSE(Dessine(true, 1).Vide());
}

TEST_F(Selection, SansContexteRienNEstChoisi) {
    Donne_Piece({Grande});
    Libere_Contexte();
    Num_Selection = 3;
    EXPECT_EQ(Selection_Facette(vue, W / 2.0F, H / 2.0F, true, 3), 0);
    EXPECT_EQ(Num_Selection, 0);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

} // namespace
