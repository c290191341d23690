// The window after start-up, its designed layout, and its layout on resize and restore.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"

#include "ui/Panneau_Messages.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

using Demarrage = Montage_Fenetre;

// The fixture hands over a window that has already gone through its start-up, so these are the
// values reached before any user action. Each light value is checked twice, in its text box and in
// its scroll bar, because the two must show the same number.
TEST_F(Demarrage, EtatApresChargement) {
    EXPECT_EQ(F().windowTitle(), QStringLiteral("Nubrik OpenGL By Ostrel"));
    EXPECT_EQ(F().Mode_Affichage(), 1);
    EXPECT_TRUE(F().OPT(0).isChecked());
    EXPECT_TRUE(F().CHK().isChecked());
    EXPECT_EQ(Alpha, 1.0F);
    EXPECT_EQ(F().Light(0).text(), QStringLiteral("650"));
    EXPECT_EQ(F().Light(1).text(), QStringLiteral("3300"));
    EXPECT_EQ(F().Light(2).text(), QStringLiteral("-1000"));
    EXPECT_EQ(F().HScroll(0).value(), 650);
    EXPECT_EQ(F().HScroll(1).value(), 3300);
    EXPECT_EQ(F().HScroll(2).value(), -1000);
    // The slider counts transparency while Alpha is opacity, so 0 on the slider goes with Alpha at
    // 1.0; a slider at 25 goes with 0.75.
    EXPECT_EQ(F().sldAlpha().value(), 0);
    EXPECT_TRUE(F().MessageLOG().Lignes().isEmpty());
    EXPECT_EQ(F().MessageLOG().Position_Impression(), 0);
    EXPECT_TRUE(F().Nom_Fichier().empty());
    EXPECT_TRUE(F().Pic().A_Le_Focus());
    EXPECT_NE(hRC, nullptr);
    EXPECT_DOUBLE_EQ(PI, 3.141592653589793);
    // Degrees in one radian: 180 / 3.141592653589793 = 57.29577951308232.
    EXPECT_DOUBLE_EQ(Rad_Deg, 57.29577951308232);
    // The first view reset: the default view.
    EXPECT_EQ(Rot_Y, 30.0F);
    EXPECT_EQ(Rot_X, 0.0F);
    EXPECT_EQ(Rot_Z, 45.0F);
    EXPECT_EQ(Echelle, 0.005F);
    EXPECT_EQ(Grille_Taille, 1000);
    EXPECT_EQ(Grille_Pas, 20);
    EXPECT_TRUE(dialogues.boites.empty());
    EXPECT_FALSE(F().windowIcon().isNull());
}

TEST_F(Demarrage, PremiereImageMontreLeFondEtLaGrille) {
    const Image i = Dessine();
    ASSERT_FALSE(i.Vide());
    EXPECT_EQ(i.Largeur, F().Pic().Surface().width());
    // A point close to the corner, where the grid of the default view must not reach, so that it
    // shows the plain background grey.
    EXPECT_EQ(i.Pixel(5, 5), (Rgb{128, 128, 128}));
    // The grid is recognised by its pure white pixels. A lower bound is used since the exact count
    // varies with how the lines are rasterised and with the size of the surface.
    EXPECT_GT(i.Compte([](const Rgb& c) { return c == Rgb{255, 255, 255}; }), 100);
}

// The literals are the designed places and the first resize's sizes at 965 x 622: a moved control fails.
TEST_F(Demarrage, DispositionALaTailleInitiale) {
    // The size is that of the central widget, which leaves out the menu bar and the window's
    // frame; the places below are computed from it.
    EXPECT_EQ(F().centralWidget()->size(), QSize(965, 622));
    struct Cas {
        const char* nom;
        QWidget* controle;
        QRect place;
    };
    // Each place is relative to the control's own parent, so rows of different parents do not
    // compare. Four values come from the resize rule at 965 x 622: the view is 622 - 189 = 433
    // high, the bottom panel starts at 622 - 174 = 448 and is 965 - 30 = 935 wide, and the
    // messages are 965 - 250 = 715 wide.
    const Cas cas[] = {
        {"Pic", &F().Pic(), {0, 8, 965, 433}},
        {"Support_BTN", &F().Support_BTN(), {0, 448, 935, 169}},
        {"FrameAffichage", &F().FrameAffichage(), {8, 72, 153, 89}},
        {"OPT(0)", &F().OPT(0), {8, 16, 81, 17}},
        {"OPT(1)", &F().OPT(1), {8, 32, 65, 17}},
        {"OPT(2)", &F().OPT(2), {8, 48, 65, 17}},
        {"CHK", &F().CHK(), {8, 64, 65, 17}},
        {"MessageLOG", &F().MessageLOG(), {168, 72, 715, 89}},
        {"FrameLumiere", &F().FrameLumiere(), {8, 0, 561, 65}},
        {"HScroll(2)", &F().HScroll(2), {312, 48, 185, 9}},
        {"HScroll(1)", &F().HScroll(1), {312, 32, 185, 9}},
        {"HScroll(0)", &F().HScroll(0), {312, 16, 185, 9}},
        {"Light(0)", &F().Light(0), {504, 16, 41, 13}},
        {"Light(1)", &F().Light(1), {504, 32, 41, 13}},
        {"Light(2)", &F().Light(2), {504, 48, 41, 13}},
        {"sldAlpha", &F().sldAlpha(), {24, 24, 273, 17}},
        {"Label19", &F().Label19(), {16, 40, 33, 17}},
        {"Label12", &F().Label12(), {272, 40, 33, 17}},
        {"Label1", &F().Label1(), {104, 10, 89, 17}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.controle->geometry(), c.place) << c.nom;
    }
    // Centred on the screen.
    const QRect ecran = F().screen()->availableGeometry();
    // QRect::center() works in whole pixels and rounds, so two centred rectangles can differ by
    // one pixel. frameGeometry() is used because the window's decoration counts in the centring.
    EXPECT_LE(std::abs(F().frameGeometry().center().x() - ecran.center().x()), 1);
    EXPECT_LE(std::abs(F().frameGeometry().center().y() - ecran.center().y()), 1);
}

TEST_F(Demarrage, TextesEtReglagesDesControles) {
    EXPECT_EQ(F().FrameAffichage().title(), QStringLiteral("Affichage"));
    EXPECT_EQ(F().FrameLumiere().title(), QString::fromUtf8("Lumière"));
    EXPECT_EQ(F().OPT(0).text(), QString::fromUtf8("Trait caché"));
    EXPECT_EQ(F().OPT(1).text(), QStringLiteral("Fil de fer"));
    EXPECT_EQ(F().OPT(2).text(), QString::fromUtf8("Ombrée"));
    EXPECT_EQ(F().CHK().text(), QStringLiteral("Grille"));
    EXPECT_EQ(F().Label19().text(), QStringLiteral("Aucun"));
    EXPECT_EQ(F().Label12().text(), QStringLiteral("Total"));
    EXPECT_EQ(F().Label1().text(), QStringLiteral("Transparence"));
    for (int i = 0; i < 3; ++i) {
        const QScrollBar& b = F().HScroll(i);
        EXPECT_EQ(b.minimum(), -4000);
        EXPECT_EQ(b.maximum(), 4000);
        EXPECT_EQ(b.singleStep(), 1);
        EXPECT_EQ(b.pageStep(), 1);
        // Without tracking, dragging a bar reports its value only when it is released, not at each
        // step of the drag.
        EXPECT_FALSE(b.hasTracking());
        EXPECT_FALSE(F().Light(i).isReadOnly());
    }
    EXPECT_EQ(F().sldAlpha().minimum(), 0);
    EXPECT_EQ(F().sldAlpha().maximum(), 100);

    EXPECT_EQ(F().mnuFichier().title(), QStringLiteral("&Fichier"));
    EXPECT_EQ(F().mnuCharger().text(), QStringLiteral("Ouvrir &STL Ascii"));
    EXPECT_EQ(F().mnuQuiter().text(), QStringLiteral("&Quiter"));
    EXPECT_EQ(F().mnuAffichage().title(), QStringLiteral("&Affichage"));
    EXPECT_EQ(F().mnuCouleur().text(), QStringLiteral("&Couleur Piece"));
    EXPECT_EQ(F().mnuVueTop().text(), QStringLiteral("Vue Dessus"));
    // The designed items come first, in their order; what the viewer adds follows a separator.
    const QList<QAction*> fichier = F().mnuFichier().actions().mid(0, 3);
    // mid() returns fewer items when the menu is shorter, so the size has to be settled before the
    // items are indexed.
    ASSERT_EQ(fichier.size(), 3);
    EXPECT_EQ(fichier[0], &F().mnuCharger());
    EXPECT_TRUE(fichier[1]->isSeparator());
    EXPECT_EQ(fichier[2], &F().mnuQuiter());
    const QList<QAction*> affichage = F().mnuAffichage().actions().mid(0, 3);
    ASSERT_EQ(affichage.size(), 3);
    EXPECT_EQ(affichage[0], &F().mnuCouleur());
    EXPECT_TRUE(affichage[1]->isSeparator());
    EXPECT_EQ(affichage[2], &F().mnuVueTop());
    for (const QMenu* menu : {&F().mnuFichier(), &F().mnuAffichage()}) {
        // A menu holding just the three designed items is accepted; only a fourth one has to be a
        // separator.
        if (menu->actions().size() > 3) {
            EXPECT_TRUE(menu->actions()[3]->isSeparator()) << menu->title().toStdString();
        }
    }
    // Only the designed items must have no shortcut; those added after them are not looked at
    // here.
    for (QAction* a : fichier + affichage) {
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
}

// The window's font is chosen so that the option texts fit their designed widths, indicator included.
TEST_F(Demarrage, LesTextesTiennentDansLesLargeursPrevues) {
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{&F().OPT(0), &F().OPT(1), &F().OPT(2), &F().CHK()}) {
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    }
    // A label has no indicator, so the advance of its text alone is compared with its width.
    for (QLabel* l : {&F().Label19(), &F().Label12(), &F().Label1()}) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    }
    // One box stands for the three. The text tried is the scroll bars' minimum, -4000, the longest
    // value they can give: four digits and a sign.
    const QLineEdit& boite = F().Light(2);
    EXPECT_LE(boite.fontMetrics().horizontalAdvance(QStringLiteral("-4000")), boite.width());
    EXPECT_LE(boite.fontMetrics().height(), boite.height());
}

TEST_F(Demarrage, OrdreDeTabulation) {
    // The first entry is only the starting point and is not checked. The scroll bars come in the
    // order 2, 1, 0 but the text boxes in the order 0, 1, 2.
    const QWidget* attendu[] = {&F().Pic().Conteneur(), &F().Support_BTN(), &F().OPT(0),     &F().CHK(),
                                &F().MessageLOG(),      &F().HScroll(2),    &F().HScroll(1), &F().HScroll(0),
                                &F().Light(0),          &F().Light(1),      &F().Light(2),   &F().sldAlpha()};
    // Tab stops at the selected option only, so OPT(1) and OPT(2) are passed over.
    QWidget* w = &F().Pic().Conteneur();
    for (std::size_t i = 1; i < std::size(attendu); ++i) {
        w = w->nextInFocusChain();
        // The focus chain links widgets whether or not Tab can stop at them, so those that take no
        // focus or are hidden are skipped by hand.
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || w == &F().OPT(1) || w == &F().OPT(2)) {
            w = w->nextInFocusChain();
        }
        EXPECT_EQ(w, attendu[i]) << "place " << i;
    }
    for (QWidget* sans : std::initializer_list<QWidget*>{&F().Label19(), &F().Label12(), &F().Label1(),
                                                         &F().FrameAffichage(), &F().FrameLumiere()}) {
        EXPECT_EQ(sans->focusPolicy(), Qt::NoFocus);
    }
}

// The literals are the designed resize rule (W x (H - 189), W - 250, W - 30 at H - 174): an edit of it fails.
TEST_F(Demarrage, RedimensionnementDonneLesTaillesCalculees) {
    struct Taille {
        int W, H;
    };
    // Each size differs from the one before it, the initial 965 x 622 included, so each pass
    // causes a real resize. For 800 x 600 the view is 800 x 411, the messages are 550 wide, and
    // the panel is 770 wide at y = 426. The last pass comes back to the initial size.
    for (const Taille t : {Taille{800, 600}, Taille{1200, 900}, Taille{500, 400}, Taille{965, 622}}) {
        ASSERT_TRUE(Dimensionne(t.W, t.H)) << t.W << "x" << t.H;
        EXPECT_EQ(F().Pic().geometry(), QRect(0, 8, t.W, t.H - 189)) << t.W << "x" << t.H;
        EXPECT_EQ(F().MessageLOG().geometry(), QRect(168, 72, t.W - 250, 89));
        EXPECT_EQ(F().Support_BTN().geometry(), QRect(0, t.H - 174, t.W - 30, 169));
        // A new context at the new size: the next frame fills the new surface.
        const Image i = Dessine();
        EXPECT_EQ(i.Largeur, F().Pic().Surface().width());
        EXPECT_EQ(i.Hauteur, F().Pic().Surface().height());
    }
}

TEST_F(Demarrage, LeRedimensionnementRelitLaTransparence) {
    F().sldAlpha().setValue(25); // no click: Alpha keeps its value until the next resize
    EXPECT_EQ(Alpha, 1.0F);
    ASSERT_TRUE(Dimensionne(900, 600));
    // 1 - 25 / 100 = 0.75, which a float holds exactly, so an exact comparison is right.
    EXPECT_EQ(Alpha, 0.75F);
}

TEST_F(Demarrage, TailleMinimaleGardeUneVue) {
    F().resize(100, 100);
    // The size finally granted is not known in advance, so the wait is for any change from the
    // initial size, and the bounds are checked on what was obtained.
    ATTEND_QUE(F().centralWidget()->size() != FrmVisu::Taille_Initiale);
    const QSize interieur = F().centralWidget()->size();
    EXPECT_GE(interieur.width(), FrmVisu::Taille_Minimale.width());
    EXPECT_GE(interieur.height(), FrmVisu::Taille_Minimale.height());
    // Applied to a 100 x 100 interior, the resize rule would give a view 100 - 189 = -89 high and
    // messages 100 - 250 = -150 wide; these two checks rule out such sizes.
    EXPECT_GE(F().Pic().height(), 1);
    EXPECT_GE(F().MessageLOG().width(), 0);
}

// The literals are the designed resize rule, which a restore applies again: an edit of it fails.
TEST_F(Demarrage, MinimiserPuisRestaurer) {
    const QRect pic = F().Pic().geometry();
    // A resize makes a new context, so an unchanged handle later shows that no resize was handled
    // while minimised.
    const Contexte_GL avant = hRC;
    F().showMinimized();
    ATTEND_QUE(F().isMinimized());
    // While minimised the layout is left alone, whatever size the window is given.
    F().resize(700, 500 + F().menuBar()->height());
    // Nothing visible is expected to happen, so there is no condition to wait for; pending events
    // must be worked off before the absence of change means anything. Had the layout followed the
    // 500 high interior, the view would be 311 high instead of 433.
    Attend_Calme();
    EXPECT_EQ(F().Pic().geometry(), pic);
    EXPECT_EQ(hRC, avant);

    F().showNormal();
    ATTEND_QUE(!F().isMinimized());
    Attend_Calme();
    // The size after the restore is read from the window instead of being taken as 700 x 500, and
    // the rule is checked against whatever it is.
    const QSize interieur = F().centralWidget()->size();
    EXPECT_EQ(F().Pic().geometry(), QRect(0, 8, interieur.width(), interieur.height() - 189));
    EXPECT_NE(hRC, nullptr);
    const Image i = Dessine();
    EXPECT_EQ(i.Largeur, F().Pic().Surface().width());
}

// As designed, before Load changes anything.
// The literals are the designed sizes, which Load's first context takes: an edit of them fails.
TEST(Fenetre_Avant_Chargement, EtatDesControles) {
    // This test has no fixture, so it resets the shared global state itself, and does so before
    // the window is built.
    Etat_De_Depart();
    FrmVisu f;
    EXPECT_TRUE(f.OPT(0).isChecked());
    EXPECT_FALSE(f.OPT(1).isChecked());
    EXPECT_FALSE(f.OPT(2).isChecked());
    EXPECT_TRUE(f.CHK().isChecked());
    EXPECT_EQ(f.sldAlpha().value(), 0);
    for (int i = 0; i < 3; ++i) {
        // Zero is only the designed value; the 650, 3300 and -1000 seen after start-up are not
        // there yet.
        EXPECT_EQ(f.Light(i).text(), QStringLiteral("0"));
        EXPECT_EQ(f.HScroll(i).value(), 0);
    }
    // These sizes do not follow the resize rule: the view is 406 wide, against 965 once the window
    // has been laid out.
    EXPECT_EQ(f.Pic().geometry(), QRect(0, 8, 406, 429));
    EXPECT_EQ(f.Support_BTN().geometry(), QRect(0, 448, 953, 169));
    EXPECT_EQ(f.MessageLOG().geometry(), QRect(168, 72, 353, 89));
    // The mode is still 0 although OPT(0) is already checked; it becomes 1 only through Form_Load,
    // so the checked button alone does not tell the mode.
    EXPECT_EQ(f.Mode_Affichage(), 0);
    EXPECT_EQ(hRC, nullptr);
    // No context exists until Load makes the first one, at the designed size of the view.
    f.Form_Load();
    EXPECT_NE(hRC, nullptr);
    EXPECT_EQ(f.Mode_Affichage(), 1);
}
