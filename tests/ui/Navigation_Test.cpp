// View navigation with real Qt input events on the view's surface: drags, keys, double-click, top
// view, and the facet selection under the pointer with its tooltip.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"

#include "ui/Panneau_Messages.h"

#include <QLineEdit>
#include <QToolTip>

#include <cmath>

namespace {

struct Vue {
    float Trans_H, Trans_V, Echelle, Rot_X, Rot_Y, Rot_Z;
};

Vue Vue_Actuelle() {
    return Vue{Trans_H, Trans_V, Echelle, Rot_X, Rot_Y, Rot_Z};
}

// One big facet at height 10 above the grid, then `avant` facets of no area at the origin: the
// big facet has the number avant + 1 and covers the middle of the view from above.
std::string Grande_Facette(int avant) {
    std::string t = "solid grande\r\n";
    auto facette = [&](const char* a, const char* b, const char* c) {
        t += std::string("facet normal 0 0 1\r\nouter loop\r\nvertex ") + a + "\r\nvertex " + b +
             "\r\nvertex " + c + "\r\nendloop\r\nendfacet\r\n";
    };
    for (int i = 0; i < avant; ++i) {
        facette("0 0 0", "0 0 0", "0 0 0");
    }
    facette("-1000 -1000 10", "1000 -1000 10", "0 1000 10");
    return t + "endsolid grande\r\n";
}

} // namespace

class Navigation : public Montage_Fenetre {
  protected:
    // Moves over the view with no button and no modifier (a selection pass and a redraw).
    void Survole(QPoint p) { QTest::mouseEvent(QTest::MouseMove, &Surface(), Qt::NoButton, {}, p); }

    // A drag event: `boutons` pressed at `depart` (reached first by a plain move), the view values
    // and Old_X, Old_Y then set, one move to `arrivee` with `modificateurs` held, the buttons released.
    void Glisse(const std::vector<Qt::MouseButton>& boutons, Qt::KeyboardModifiers modificateurs,
                QPoint depart, QPointF ancien, QPoint arrivee, const Vue& v) {
        Survole(depart);
        for (Qt::MouseButton b : boutons) {
            QTest::mousePress(&Surface(), b, modificateurs, depart);
        }
        Trans_H = v.Trans_H;
        Trans_V = v.Trans_V;
        Echelle = v.Echelle;
        Rot_X = v.Rot_X;
        Rot_Y = v.Rot_Y;
        Rot_Z = v.Rot_Z;
        Old_X = static_cast<float>(ancien.x());
        Old_Y = static_cast<float>(ancien.y());
        images = 0;
        QTest::mouseEvent(QTest::MouseMove, &Surface(), Qt::NoButton, modificateurs, arrivee);
        images_du_geste = images;
        for (Qt::MouseButton b : boutons) {
            QTest::mouseRelease(&Surface(), b, modificateurs, arrivee);
        }
    }

    // The middle of the view in the surface's coordinates: where the model's origin is seen.
    QPoint Milieu() const {
        const int hauteur_surface = fenetre->Pic().Surface().height();
        return QPoint(fenetre->Pic().width() / 2, hauteur_surface - fenetre->Pic().height() / 2);
    }

    int images_du_geste = 0;
};

TEST_F(Navigation, GestesDeLaSourisSelonBoutonsEtTouches) {
    const Vue depart{5, -3, 0.5F, 10, 20, 30};
    const float pas = Grille_Pas;
    auto zoom = [](double e, double sens) { return static_cast<float>(e + sens * Pas_Zoom); };
    ASSERT_EQ(pas, 20);
    struct Cas {
        const char* nom;
        std::vector<Qt::MouseButton> boutons;
        Qt::KeyboardModifiers modificateurs;
        QPoint arrivee; // Old is (100, 100)
        Vue attendu;
    };
    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;
    const auto M = Qt::MiddleButton;
    const Qt::KeyboardModifiers rien{};
    const auto S = Qt::ShiftModifier;
    const auto C = Qt::ControlModifier;
    const auto A = Qt::AltModifier;
    auto rot = [](float r, double c) { return static_cast<float>(r + c); };
    const Cas cas[] = {
        {"gauche vers la droite", {L}, rien, {110, 102}, {5 + pas, -3, 0.5F, 10, 20, 30}},
        {"gauche vers la gauche", {L}, rien, {90, 102}, {5 - pas, -3, 0.5F, 10, 20, 30}},
        {"gauche vers le bas", {L}, rien, {102, 110}, {5, -3 - pas, 0.5F, 10, 20, 30}},
        {"gauche vers le haut", {L}, rien, {102, 90}, {5, -3 + pas, 0.5F, 10, 20, 30}},
        {"gauche a 45 degres", {L}, rien, {110, 110}, {5, -3 - pas, 0.5F, 10, 20, 30}},
        {"droit vers le haut", {R}, rien, {100, 90}, {5, -3, zoom(0.5, -1), 10, 20, 30}},
        {"droit vers le bas", {R}, rien, {100, 110}, {5, -3, zoom(0.5, 1), 10, 20, 30}},
        {"gauche Shift vers la droite", {L}, S, {120, 101}, {5, -3, 0.5F, rot(10, -0.6), 20, 30}},
        {"gauche Shift vers la gauche", {L}, S, {80, 101}, {5, -3, 0.5F, rot(10, 0.4), 20, 30}},
        {"gauche Shift vers le bas", {L}, S, {101, 120}, {5, -3, 0.5F, 10, rot(20, -0.6), 30}},
        {"gauche Shift vers le haut", {L}, S, {101, 80}, {5, -3, 0.5F, 10, rot(20, 0.4), 30}},
        {"gauche Shift au-dela du bord", {L}, S, {-20, 102}, {5, -3, 0.5F, rot(10, -0.1), 20, 30}},
        {"droit Shift vers la droite", {R}, S, {120, 130}, {5, -3, 0.5F, 10, 20, rot(30, -0.6)}},
        {"droit Shift vers la gauche", {R}, S, {80, 60}, {5, -3, 0.5F, 10, 20, rot(30, 0.4)}},
        {"gauche Ctrl", {L}, C, {130, 100}, depart},
        {"gauche Alt", {L}, A, {130, 100}, depart},
        {"gauche Shift Ctrl", {L}, S | C, {130, 100}, depart},
        {"droit Ctrl", {R}, C, {100, 130}, depart},
        {"milieu", {M}, rien, {130, 100}, depart},
        {"gauche et droit", {L, R}, rien, {130, 100}, depart},
        {"Shift sans bouton", {}, S, {130, 100}, depart},
    };
    for (const Cas& c : cas) {
        Glisse(c.boutons, c.modificateurs, {100, 100}, {100, 100}, c.arrivee, depart);
        const Vue v = Vue_Actuelle();
        EXPECT_EQ(v.Trans_H, c.attendu.Trans_H) << c.nom;
        EXPECT_EQ(v.Trans_V, c.attendu.Trans_V) << c.nom;
        EXPECT_EQ(v.Echelle, c.attendu.Echelle) << c.nom;
        EXPECT_EQ(v.Rot_X, c.attendu.Rot_X) << c.nom;
        EXPECT_EQ(v.Rot_Y, c.attendu.Rot_Y) << c.nom;
        EXPECT_EQ(v.Rot_Z, c.attendu.Rot_Z) << c.nom;
        // Old_X, Old_Y follow the pointer only with a button down.
        const QPointF ancien = c.boutons.empty() ? QPointF(100, 100) : QPointF(c.arrivee);
        EXPECT_EQ(Old_X, ancien.x()) << c.nom;
        EXPECT_EQ(Old_Y, ancien.y()) << c.nom;
        // Every pointer move redraws, exactly once.
        EXPECT_EQ(images_du_geste, 1) << c.nom;
    }
}

// Qt drops a pointer move that does not change the position, so these are the handler's own cases:
// with a button down and no move, each gesture still takes its step.
TEST_F(Navigation, MouvementSansDeplacement) {
    struct Cas {
        std::int16_t bouton, shift;
        Vue attendu;
    };
    const float pas = Grille_Pas;
    const Cas cas[] = {
        {1, 0, {0, pas, 0.5F, 0, 0, 0}},
        {2, 0, {0, 0, static_cast<float>(0.5 + Pas_Zoom), 0, 0, 0}},
        {1, 1, {0, 0, 0.5F, 0, static_cast<float>(60 * 0.005), 0}},
        {2, 1, {0, 0, 0.5F, 0, 0, static_cast<float>(40 * 0.005)}},
    };
    for (const Cas& c : cas) {
        Trans_H = Trans_V = Rot_X = Rot_Y = Rot_Z = 0;
        Echelle = 0.5F;
        Old_X = 40;
        Old_Y = 60;
        F().Pic_MouseMove(c.bouton, c.shift, 40, 60);
        const Vue v = Vue_Actuelle();
        EXPECT_EQ(v.Trans_V, c.attendu.Trans_V) << c.bouton << "/" << c.shift;
        EXPECT_EQ(v.Echelle, c.attendu.Echelle) << c.bouton << "/" << c.shift;
        EXPECT_EQ(v.Rot_Y, c.attendu.Rot_Y) << c.bouton << "/" << c.shift;
        EXPECT_EQ(v.Rot_Z, c.attendu.Rot_Z) << c.bouton << "/" << c.shift;
        EXPECT_EQ(v.Trans_H, 0.0F);
        EXPECT_EQ(v.Rot_X, 0.0F);
    }
}

TEST_F(Navigation, LeZoomNeDescendPasSousLePlancher) {
    Pas_Zoom = 0.5;
    Glisse({Qt::RightButton}, {}, {100, 100}, {100, 100}, {100, 80}, Vue{0, 0, 0.25F, 0, 0, 0});
    EXPECT_EQ(Echelle, 0.0001F);
    // Exactly 0 is not below 0: it stays.
    Glisse({Qt::RightButton}, {}, {100, 100}, {100, 100}, {100, 80}, Vue{0, 0, 0.5F, 0, 0, 0});
    EXPECT_EQ(Echelle, 0.0F);
}

TEST_F(Navigation, LesFlechesDeplacentEtToutesLesTouchesRedessinent) {
    ASSERT_TRUE(F().Pic().A_Le_Focus());
    Trans_H = Trans_V = 0;
    struct Cas {
        Qt::Key touche;
        float h, v;
    };
    for (const Cas c : {Cas{Qt::Key_Down, 0, 1}, Cas{Qt::Key_Up, 0, -1}, Cas{Qt::Key_Right, 1, 0},
                        Cas{Qt::Key_Left, -1, 0}, Cas{Qt::Key_A, 0, 0}, Cas{Qt::Key_F5, 0, 0}}) {
        Trans_H = Trans_V = 0;
        images = 0;
        QTest::keyClick(&Surface(), c.touche);
        EXPECT_EQ(Trans_H, c.h) << c.touche;
        EXPECT_EQ(Trans_V, c.v) << c.touche;
        EXPECT_EQ(images, 1) << c.touche;
    }
    // Shift is ignored by the arrows; pressing Shift is itself a key press, and redraws.
    Trans_V = 0;
    images = 0;
    QTest::keyClick(&Surface(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Trans_V, 1.0F);
    EXPECT_EQ(images, 2);
}

TEST_F(Navigation, LaToucheArriveEnsuiteAuControleQuiALeFocus) {
    QLineEdit& boite = F().Light(0);
    boite.setFocus();
    ATTEND_QUE(boite.hasFocus());
    boite.selectAll();
    Trans_H = 0;
    images = 0;
    QTest::keyClicks(&boite, "12");
    QTest::keyClick(&boite, Qt::Key_Left);
    QTest::keyClick(&boite, Qt::Key_7);
    EXPECT_EQ(boite.text(), QStringLiteral("172"));
    EXPECT_EQ(Trans_H, -1.0F);
    EXPECT_EQ(images, 4);
    // What is typed into a light box is never read: the light stays where its bar is.
    GLfloat lumiere[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, lumiere);
    EXPECT_EQ(lumiere[0], 650.0F);
}

TEST_F(Navigation, DoubleClicRemetLaVueAuProchainDessin) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    Rot_X = 7;
    Rot_Y = 8;
    Rot_Z = 9;
    Trans_H = 40;
    Echelle = 3;
    Survole({200, 200});
    const Image tournee = image;
    images = 0;
    QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, {200, 200});
    EXPECT_EQ(Rot_Y, 30.0F);
    EXPECT_EQ(Rot_X, 0.0F);
    EXPECT_EQ(Rot_Z, 45.0F);
    EXPECT_EQ(Trans_H, 0.0F);
    EXPECT_EQ(Echelle, 0.1F); // fitted to the cube: grid 100
    EXPECT_EQ(images, 0);     // nothing redrawn yet
    Survole({201, 200});
    EXPECT_GT(images, 0);
    EXPECT_NE(image.Octets, tournee.Octets);
}

// A fit that fails on a double-click puts the previous view back and shows the failure box.
TEST_F(Navigation, DoubleClicSurUneBoiteTropGrandeRestaureLaVue) {
    Ouvre(Ecrit_Fichier("enorme.stl", Cube(20000)));
    ASSERT_EQ(dialogues.boites.size(), 1U); // the reader's own fit failed
    EXPECT_EQ(dialogues.boites[0].Titre, "Error #6");
    Rot_X = 7;
    Trans_V = 3;
    const std::int16_t grille = Grille_Taille;
    const float echelle = Echelle;
    QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, {200, 200});
    ASSERT_EQ(dialogues.boites.size(), 2U);
    EXPECT_EQ(dialogues.boites[1].Titre, "Error #6");
    EXPECT_EQ(dialogues.boites[1].Icone, Icone_Boite::Erreur);
    EXPECT_EQ(Rot_X, 7.0F);
    EXPECT_EQ(Rot_Y, 30.0F);
    EXPECT_EQ(Trans_V, 3.0F);
    EXPECT_EQ(Grille_Taille, grille);
    EXPECT_EQ(Echelle, echelle);
    EXPECT_TRUE(F().isVisible());
}

TEST_F(Navigation, VueDessusGardeLeZoom) {
    Rot_X = 1;
    Rot_Y = 2;
    Rot_Z = 3;
    Trans_H = 4;
    Trans_V = 5;
    Echelle = 0.25F;
    images = 0;
    F().mnuVueTop().trigger();
    EXPECT_EQ(Rot_X, 0.0F);
    EXPECT_EQ(Rot_Y, 90.0F);
    EXPECT_EQ(Rot_Z, 0.0F);
    EXPECT_EQ(Trans_H, 0.0F);
    EXPECT_EQ(Trans_V, 0.0F);
    EXPECT_EQ(Echelle, 0.25F);
    EXPECT_EQ(images, 1);
}

TEST_F(Navigation, SelectionNommeLaFacetteDansLInfoBulle) {
    struct Cas {
        int avant;
        const char* texte;
    };
    for (const Cas c : {Cas{0, "Selection triangle N°1"}, Cas{11, "Selection triangle N°12"}}) {
        Ouvre(Ecrit_Fichier("grande.stl", Grande_Facette(c.avant)));
        F().mnuVueTop().trigger();
        const QPoint sur_la_facette = Milieu() + QPoint(9, 7);
        Survole(sur_la_facette);
        EXPECT_EQ(Num_Selection, c.avant + 1);
        EXPECT_EQ(F().Pic().toolTip(), QString::fromUtf8(c.texte));
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.texte));
        // The redraw that follows paints the selected facet blue.
        const Rgb p = image.Pixel(sur_la_facette.x(), sur_la_facette.y());
        EXPECT_GT(p.B, p.R + 60) << c.texte;

        Survole({3, 3}); // the background
        EXPECT_EQ(Num_Selection, 0);
        EXPECT_TRUE(F().Pic().toolTip().isEmpty());
        ATTEND_QUE(!QToolTip::isVisible());
    }
}

TEST_F(Navigation, ShiftSansBoutonNeSelectionnePas) {
    Ouvre(Ecrit_Fichier("grande.stl", Grande_Facette(0)));
    F().mnuVueTop().trigger();
    Num_Selection = 0;
    images = 0;
    QTest::mouseEvent(QTest::MouseMove, &Surface(), Qt::NoButton, Qt::ShiftModifier, Milieu() + QPoint(9, 7));
    EXPECT_EQ(Num_Selection, 0);
    EXPECT_EQ(images, 1);
}
