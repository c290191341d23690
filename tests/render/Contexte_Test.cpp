// The rendering context of the view and its fixed GL state, read back from a real Mesa context.

#include "render/Ressources_GL.h"
#include "render/Selection.h"
#include "tests/render/Montage_Rendu.h"
#include "tests/support/Dialogues_Test.h"

#include <QOpenGLContext>

#include <cmath>
#include <numbers>

namespace {

using Contexte = Montage_Rendu;

// Starts from -1 because GL leaves the output untouched when a query fails. A failed read then
// can't pass for GL_FALSE or 0, which some of the tests expect.
GLint Entier(GLenum nom) {
    GLint v = -1;
    glGetIntegerv(nom, &v);
    return v;
}

// Filled with -9, a value no test expects, so a query that writes nothing shows up as a mismatch.
// GL_POSITION comes back in eye coordinates, as transformed by the modelview matrix in force when
// the light was set, not by the one in force at the read.
std::array<GLfloat, 4> Lumiere(GLenum parametre) {
    std::array<GLfloat, 4> v{-9, -9, -9, -9};
    glGetLightfv(GL_LIGHT0, parametre, v.data());
    return v;
}

// GL returns the matrix column by column: element [4 * column + row]. The zero fill differs from
// the identity, so a read that fails can't pass for it.
std::array<GLdouble, 16> Matrice(GLenum nom) {
    std::array<GLdouble, 16> m{};
    glGetDoublev(nom, m.data());
    return m;
}

constexpr std::array<GLdouble, 16> Identite{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Checks first that hRC is the current context, since every query below reads whichever context is
// current.
TEST_F(Contexte, LEtatFixeEtLaLumiereSontEnPlace) {
    ASSERT_EQ(QOpenGLContext::currentContext(), hRC);

    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(Entier(GL_COLOR_MATERIAL_FACE), GL_FRONT);
    EXPECT_EQ(Entier(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    GLdouble profondeur = -1;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &profondeur);
    EXPECT_EQ(profondeur, 1.0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Entier(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(Entier(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(Entier(GL_SHADE_MODEL), GL_FLAT);
    std::array<GLfloat, 4> fond{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, fond.data());
    EXPECT_EQ(fond, (std::array<GLfloat, 4>{0.5F, 0.5F, 0.5F, 0.0F}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Entier(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(Entier(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    // A positive offset pushes filled polygons back in depth, by 2 times their depth slope plus 1
    // smallest resolvable step. Lines drawn on the same plane then pass the GL_LEQUAL test instead
    // of flickering against the fill.
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    GLfloat facteur = 0, unites = 0;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &facteur);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &unites);
    EXPECT_EQ(facteur, 2.0F);
    EXPECT_EQ(unites, 1.0F);

    // Everything else keeps GL's defaults.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(Entier(GL_LIGHT_MODEL_TWO_SIDE), GL_FALSE);

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(Lumiere(GL_AMBIENT), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(Lumiere(GL_DIFFUSE), (std::array<GLfloat, 4>{0.5F, 0.5F, 0.5F, 1}));
    EXPECT_EQ(Lumiere(GL_SPECULAR), (std::array<GLfloat, 4>{0, 0, 0, 1}));
    // Given under the identity modelview: eye coordinates, unchanged.
    EXPECT_EQ(Lumiere(GL_POSITION), (std::array<GLfloat, 4>{650, 3300, -1000, 1}));

    EXPECT_EQ(Entier(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(Matrice(GL_MODELVIEW_MATRIX), Identite);
}

// GL multiplies a light position by the current modelview matrix when it is set. The turned frame
// is drawn first so that any rotation it left behind would show: a turn of 45 degrees about Z
// alone would move (-4000, 0, 4000) to about (-2828, -2828, 4000).
TEST_F(Contexte, LaLumiereResteFixeQuandLeModeleTourne) {
    Rot_X = 20;
    Rot_Y = 30;
    Rot_Z = 45;
    Dessine(true, 3);
    Init_Lumiere(Position_Lumiere{-4000, 0, 4000});
    EXPECT_EQ(Lumiere(GL_POSITION), (std::array<GLfloat, 4>{-4000, 0, 4000, 1}));
    EXPECT_EQ(Lumiere(GL_AMBIENT), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(Lumiere(GL_DIFFUSE), (std::array<GLfloat, 4>{0.5F, 0.5F, 0.5F, 1}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(Contexte, UnSeulContexteVitApresPlusieursInitialisations) {
    int detruits = 0;
    std::vector<QOpenGLContext*> vus;
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(hRC, nullptr);
        vus.push_back(hRC);
        // Connected before Init_OpenGL replaces this context, so its destruction is counted. The
        // lambda holds a reference to the local counter, so every context connected here has to be
        // gone before the test returns.
        QObject::connect(hRC, &QObject::destroyed, [&detruits] { ++detruits; });
        Init_OpenGL(vue, Lumiere_Depart);
    }
    // Four passes destroy four contexts: the one the test began with and the first three made in
    // the loop. The fourth one made is still alive in hRC.
    EXPECT_EQ(detruits, 4);
    ASSERT_NE(hRC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), hRC);
    EXPECT_TRUE(hRC->isValid());
    // The new context has every piece of state again.
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(Lumiere(GL_POSITION), (std::array<GLfloat, 4>{650, 3300, -1000, 1}));

    // The last context was created after the loop's final connect, so it needs its own; releasing
    // it brings the count from 4 to 5.
    QObject::connect(hRC, &QObject::destroyed, [&detruits] { ++detruits; });
    Libere_Contexte();
    EXPECT_EQ(detruits, 5);
    EXPECT_EQ(hRC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(Contexte, ViewportEtProjectionSuiventLaTaille) {
    struct Cas {
        double largeur, hauteur;
        GLint vp_largeur, vp_hauteur;
        double aspect;
    };
    // The viewport sizes are written in logical units, so they hold at a device pixel ratio of 1.
    const Cas cas[] = {
        {300, 200, 300, 200, 1.5},
        {300.5, 200, 300, 200, 300.5 / 200}, // halves to even; the aspect takes the unrounded size
        {301.5, 151.5, 302, 152, 301.5 / 151.5},
        {120, 0, 120, 0, 1.0}, // no height: drawn as a square view
        {1, 1, 1, 1, 1.0},
    };
    // Cotangent of half the 35 degree vertical field of view, about 3.17. It is the projection's Y
    // scale whatever the size; X is divided by the aspect, so 300 x 200 gives about 3.17 / 1.5 =
    // 2.11.
    const double f = 1.0 / std::tan(17.5 * std::numbers::pi / 180.0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << " x " << c.hauteur);
        vue.Dimensionne(c.largeur, c.hauteur);
        Init_OpenGL(vue, Lumiere_Depart);
        std::array<GLint, 4> vp{-1, -1, -1, -1};
        glGetIntegerv(GL_VIEWPORT, vp.data());
        EXPECT_EQ(vp, (std::array<GLint, 4>{0, 0, c.vp_largeur, c.vp_hauteur}));
        const auto p = Matrice(GL_PROJECTION_MATRIX);
        // GL keeps the matrix in 32-bit floats.
        EXPECT_NEAR(p[5], f, 1e-6);
        EXPECT_NEAR(p[0], f / c.aspect, 1e-6);
        // The depth terms are (far + near) / (near - far) = 101 / -99 here and 2 * far * near /
        // (near - far) = 200 / -99 in p[14]. The -1 in p[11] makes the clip W the distance in
        // front of the eye.
        EXPECT_NEAR(p[10], -101.0 / 99.0, 1e-6); // near 1, far 100
        EXPECT_NEAR(p[14], -200.0 / 99.0, 1e-6);
        EXPECT_EQ(p[11], -1.0);
        EXPECT_EQ(Lumiere(GL_POSITION), (std::array<GLfloat, 4>{650, 3300, -1000, 1}));
        EXPECT_EQ(Entier(GL_MATRIX_MODE), GL_MODELVIEW);
    }
}

TEST_F(Contexte, SansContexteCourantRienNeSeFait) {
    // A context exists but is not current: calls reach nothing and nothing is presented.
    plateforme::make_current(nullptr, nullptr);
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    Init_Lumiere(Position_Lumiere{1, 2, 3});
    // Red would replace the grey background if this call reached the context, which is what the
    // read after it is made current again looks for.
    glClearColor(1, 0, 0, 1);
    Donne_Piece({{{1, 0, 0}, {0, -1, -1}, {0, 1, -1}, {0, 0, 1}}});
    Dessine(true, 1);
    EXPECT_EQ(echanges_, 0);

    ASSERT_TRUE(plateforme::make_current(&vue.Contexte_Peripherique(), hRC));
    EXPECT_EQ(Lumiere(GL_POSITION), (std::array<GLfloat, 4>{650, 3300, -1000, 1}));
    std::array<GLfloat, 4> fond{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, fond.data());
    EXPECT_EQ(fond, (std::array<GLfloat, 4>{0.5F, 0.5F, 0.5F, 0.0F}));

    // No context at all: the release, the light and a frame do nothing and do not fail.
    Libere_Contexte();
    ASSERT_EQ(hRC, nullptr);
    // A second release, with hRC already null, must be harmless too.
    Libere_Contexte();
    Init_Lumiere(Lumiere_Depart);
    Dessine(true, 1);
    EXPECT_EQ(echanges_, 0);
    EXPECT_EQ(hRC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

// Uses its own view in an inner scope instead of the fixture, so that the view's destruction
// happens inside the test and can be observed.
TEST(Ressources_GL, LeContexteSesTamponsEtSesBoitesVontAvecLaVue) {
    int detruits = 0;
    // Attaches to whichever context hRC holds at the call, so it is called again for each new
    // context that is to be counted.
    const auto compte = [&detruits] {
        QObject::connect(hRC, &QObject::destroyed, [&detruits] { ++detruits; });
    };
    {
        Vue_Essai vue(120, 90);
        Init_OpenGL(vue, Lumiere_Depart);
        vue.Contexte_Peripherique().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue.Contexte_Peripherique()));
        Init_OpenGL(vue, Lumiere_Depart);
        ASSERT_NE(hRC, nullptr);
        Donne_Piece({{{1, 0, 0}, {0, -1, -1}, {0, 1, -1}, {0, 0, 1}}});
        Dessine_Scene(vue, false, 3);
        // GL never hands out buffer name 0, so 0 means that no buffer has been made yet and
        // anything else that the frame made one.
        EXPECT_NE(vue.Ressources().Tableaux().tampons.sommets, 0U);

        // Each new context starts without the buffers of the one before, which went with it.
        compte();
        Init_OpenGL(vue, Lumiere_Depart);
        EXPECT_EQ(detruits, 1);
        EXPECT_EQ(vue.Ressources().Tableaux().tampons.sommets, 0U);
        Dessine_Scene(vue, false, 3);
        EXPECT_NE(vue.Ressources().Tableaux().tampons.sommets, 0U);
        // Picks at the centre of the 120 x 90 view, over the facet; the pick is what builds the
        // boxes checked next.
        Selection_Facette(vue, 60, 45, false, 3);
        EXPECT_TRUE(vue.Ressources().Blocs().fait);
        compte();
    }
    // The view went without an unload: its context went with it.
    EXPECT_EQ(detruits, 2);
    EXPECT_EQ(hRC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    // The part and the selection are globals that outlive the view, and no fixture resets them
    // here for the tests that follow.
    Init_Piece(Piece);
    Num_Selection = 0;
}

TEST(Format_Pixels, UnAffichageSansFormatConvenableLeDitEtNeDessineRien) {
    Dialogues_Test dialogues;
    Vue_Essai vue(100, 80);
    plateforme::fixe_profondeur_affichage(8);
    Init_OpenGL(vue, Lumiere_Depart);
    Init_OpenGL(vue, Lumiere_Depart); // as at the next resize: the box again
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise keep
    // the 8-bit display for later tests.
    plateforme::fixe_profondeur_affichage(32);

    ASSERT_EQ(dialogues.boites.size(), 2U);
    EXPECT_EQ(dialogues.boites[0].Titre, "Nubrik");
    EXPECT_EQ(dialogues.boites[0].Texte, "format de pixels inconnu");
    EXPECT_EQ(dialogues.boites[0].Icone, Icone_Boite::Aucune);
    EXPECT_EQ(hRC, nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    // Still 0, so the failed attempts haven't used up the surface's single format and the next
    // Init_OpenGL can set one.
    EXPECT_EQ(vue.Contexte_Peripherique().Format_Pixels(), 0);

    // The next call on a display that can serve the request gets its context, without a box.
    Init_OpenGL(vue, Lumiere_Depart);
    EXPECT_EQ(dialogues.boites.size(), 2U);
    EXPECT_NE(hRC, nullptr);
    EXPECT_EQ(vue.Contexte_Peripherique().requestedFormat().depthBufferSize(), 16);
    EXPECT_EQ(vue.Contexte_Peripherique().requestedFormat().profile(), QSurfaceFormat::CompatibilityProfile);
    Libere_Contexte();
}

TEST(Format_Pixels, LaDemandeEstServieOuRefusee) {
    Vue_Essai vue(100, 80);
    Surface_GL& s = vue.Contexte_Peripherique();
    Demande_Format_Pixels d{};
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.cColorBits = 32;
    d.cDepthBits = 16;
    EXPECT_GT(plateforme::choose_pixel_format(s, d), 0);

    // Each refused request changes one field of the accepted one, so a refusal can only come from
    // that field.
    Demande_Format_Pixels sans_gl = d;
    sans_gl.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    Demande_Format_Pixels palette = d;
    palette.iPixelType = 1;
    Demande_Format_Pixels accumulation = d;
    accumulation.cAccumBits = 64;
    Demande_Format_Pixels profond = d;
    profond.cDepthBits = 48;
    for (const auto& refusee : {sans_gl, palette, accumulation, profond}) {
        EXPECT_EQ(plateforme::choose_pixel_format(s, refusee), 0);
    }

    // One format for the surface's life: the first set is taken, later ones are refused.
    const int format = plateforme::choose_pixel_format(s, d);
    // Format 0 is the value a refused choice returns. Being turned down for it doesn't count as
    // the surface's one setting, so the next call still succeeds.
    EXPECT_FALSE(plateforme::set_pixel_format(s, 0, d));
    EXPECT_TRUE(plateforme::set_pixel_format(s, format, d));
    // Refused even though it is the same format and request that was just accepted.
    EXPECT_FALSE(plateforme::set_pixel_format(s, format, d));
    EXPECT_EQ(s.Format_Pixels(), format);
    EXPECT_EQ(s.requestedFormat().swapBehavior(), QSurfaceFormat::DoubleBuffer);
    // The test fills in no alpha size; the 8 alpha bits are expected along with the 32 colour bits
    // requested.
    EXPECT_EQ(s.requestedFormat().alphaBufferSize(), 8);
}

} // namespace
