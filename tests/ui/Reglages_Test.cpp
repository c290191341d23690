// The display settings through their controls, with real clicks: their effect on the state and on
// the picture read back.

#include "tests/ui/Montage_Fenetre.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

class Reglages : public Montage_Fenetre {
  protected:
    void SetUp() override {
        Montage_Fenetre::SetUp();
        Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
        ASSERT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    }

    // The centre of the slider's handle when it stands at `valeur`.
    static QPoint Poignee(QSlider& s, int valeur) {
        QStyleOptionSlider option;
        option.initFrom(&s);
        option.orientation = s.orientation();
        option.minimum = s.minimum();
        option.maximum = s.maximum();
        option.singleStep = s.singleStep();
        option.pageStep = s.pageStep();
        option.sliderPosition = valeur;
        option.sliderValue = valeur;
        return s.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &s).center();
    }

    // Drags the slider's handle to `position` with the mouse and releases it there: the slider's click.
    void Glisse_Curseur(int position) {
        QSlider& s = F().sldAlpha();
        QTest::mousePress(&s, Qt::LeftButton, {}, Poignee(s, s.value()));
        QTest::mouseMove(&s, Poignee(s, position));
        QTest::mouseRelease(&s, Qt::LeftButton, {}, Poignee(s, position));
    }

    static int Pixels_Piece(const Image& i) { return i.Compte(Teinte_Piece); }
    static int Pixels_Noirs(const Image& i) {
        return i.Compte([](const Rgb& c) { return c.R < 20 && c.G < 20 && c.B < 20; });
    }
};

TEST_F(Reglages, OptionsDAffichageRedessinentDansLeurMode) {
    struct Cas {
        int option;
        std::int16_t mode;
    };
    std::array<Image, 3> images_par_mode;
    for (const Cas c : {Cas{2, 3}, Cas{1, 2}, Cas{0, 1}}) {
        images = 0;
        QTest::mouseClick(&F().OPT(c.option), Qt::LeftButton);
        EXPECT_TRUE(F().OPT(c.option).isChecked());
        EXPECT_EQ(F().Mode_Affichage(), c.mode);
        EXPECT_EQ(images, 1) << "mode " << c.mode;
        images_par_mode[static_cast<std::size_t>(c.mode - 1)] = image;
    }
    const Image& cache = images_par_mode[0];
    const Image& fil = images_par_mode[1];
    const Image& ombre = images_par_mode[2];
    EXPECT_GT(Pixels_Piece(ombre), 1000);
    // Wireframe: only the outlines; hidden line: the faces with black outlines over them.
    EXPECT_LT(Pixels_Piece(fil), Pixels_Piece(ombre) / 4);
    EXPECT_EQ(Pixels_Noirs(ombre), 0);
    EXPECT_GT(Pixels_Noirs(cache), 100);
    EXPECT_GT(Pixels_Piece(cache), Pixels_Piece(ombre) / 2);
}

TEST_F(Reglages, LaGrilleNeChangeQuAuProchainDessin) {
    auto blancs = [](const Image& i) {
        return i.Compte([](const Rgb& c) { return c == Rgb{255, 255, 255}; });
    };
    const Image avec = Dessine();
    ASSERT_GT(blancs(avec), 100);
    images = 0;
    QTest::mouseClick(&F().CHK(), Qt::LeftButton);
    EXPECT_FALSE(F().CHK().isChecked());
    EXPECT_EQ(images, 0); // no handler: nothing redrawn
    EXPECT_EQ(blancs(Dessine()), 0);
}

TEST_F(Reglages, LeCurseurRegleLaTransparenceAuClic) {
    F().OPT(2).click();
    const QPoint milieu(F().Pic().width() / 2, F().Pic().Surface().height() - F().Pic().height() / 2);
    const Rgb opaque = Dessine().Pixel(milieu.x(), milieu.y());
    ASSERT_TRUE(Teinte_Piece(opaque)) << opaque.R << " " << opaque.G << " " << opaque.B;
    struct Cas {
        int position;
        float alpha;
    };
    for (const Cas c : {Cas{25, 0.75F}, Cas{100, 0.0F}, Cas{0, 1.0F}}) {
        images = 0;
        Glisse_Curseur(c.position);
        EXPECT_EQ(F().sldAlpha().value(), c.position);
        EXPECT_EQ(Alpha, c.alpha) << c.position;
        EXPECT_GE(images, 1);
        if (c.position == 100) {
            // Fully transparent: the background shows through the part.
            EXPECT_EQ(image.Pixel(milieu.x(), milieu.y()), (Rgb{128, 128, 128}));
        }
    }
    // A keyboard move raises no click: Alpha waits for the next click or resize.
    F().sldAlpha().setFocus();
    QTest::keyClick(&F().sldAlpha(), Qt::Key_Right);
    EXPECT_EQ(F().sldAlpha().value(), 1);
    EXPECT_EQ(Alpha, 1.0F);
}

TEST_F(Reglages, LesBarresDeplacentLaLumiere) {
    auto position = [] {
        std::array<GLfloat, 4> p{};
        glGetLightfv(GL_LIGHT0, GL_POSITION, p.data());
        return p;
    };
    EXPECT_EQ(position(), (std::array<GLfloat, 4>{650, 3300, -1000, 1}));
    images = 0;
    F().HScroll(2).setValue(-4000);
    EXPECT_EQ(F().Light(2).text(), QStringLiteral("-4000"));
    EXPECT_EQ(position(), (std::array<GLfloat, 4>{650, 3300, -4000, 1}));
    EXPECT_EQ(images, 1);

    // A click on the bar's right arrow: one step of 1.
    QScrollBar& barre = F().HScroll(0);
    images = 0;
    QTest::mouseClick(&barre, Qt::LeftButton, {}, QPoint(barre.width() - 3, barre.height() / 2));
    EXPECT_EQ(barre.value(), 651);
    EXPECT_EQ(F().Light(0).text(), QStringLiteral("651"));
    EXPECT_EQ(position()[0], 651.0F);
    EXPECT_EQ(images, 1);

    // What is typed in a box is not read; the bar's next change writes the box again.
    F().Light(1).setText(QStringLiteral("12"));
    F().HScroll(1).setValue(3299);
    EXPECT_EQ(F().Light(1).text(), QStringLiteral("3299"));
    EXPECT_EQ(position()[1], 3299.0F);
}

// The bar's thumb dragged with the mouse: the intermediate positions are not handled, the end of
// the drag is.
TEST_F(Reglages, GlisserLaBarreNeChangeQuALaFin) {
    QScrollBar& barre = F().HScroll(1);
    QStyleOptionSlider option;
    option.initFrom(&barre);
    option.orientation = Qt::Horizontal;
    option.minimum = barre.minimum();
    option.maximum = barre.maximum();
    option.pageStep = barre.pageStep();
    option.singleStep = barre.singleStep();
    option.sliderPosition = barre.value();
    option.sliderValue = barre.value();
    const QPoint pouce =
        barre.style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &barre)
            .center();
    const QPoint fin(pouce.x() - 40, pouce.y());
    images = 0;
    QTest::mousePress(&barre, Qt::LeftButton, {}, pouce);
    QTest::mouseMove(&barre, QPoint(pouce.x() - 20, pouce.y()));
    QTest::mouseMove(&barre, fin);
    EXPECT_EQ(F().Light(1).text(), QStringLiteral("3300"));
    EXPECT_EQ(images, 0);
    QTest::mouseRelease(&barre, Qt::LeftButton, {}, fin);
    EXPECT_LT(barre.value(), 3300);
    EXPECT_EQ(F().Light(1).text(), QString::number(barre.value()));
    GLfloat lumiere[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, lumiere);
    EXPECT_EQ(lumiere[1], static_cast<GLfloat>(barre.value()));
    EXPECT_EQ(images, 1);
}

TEST_F(Reglages, CouleurDuDialogueJusquALaProchaineOuverture) {
    F().OPT(2).click();
    struct Cas {
        std::int32_t valeur;
        Couleur couleur;
    };
    for (const Cas c : {Cas{0x0000FF, {255, 0, 0}}, Cas{0xFF0000, {0, 0, 255}}}) {
        dialogues.couleur = c.valeur;
        images = 0;
        F().mnuCouleur().trigger();
        EXPECT_EQ(Piece.Couleur, c.couleur);
        EXPECT_EQ(images, 1);
    }
    // Blue part: the picture holds blue pixels and none of the orange.
    EXPECT_EQ(image.Compte(Teinte_Piece), 0);
    EXPECT_GT(image.Compte([](const Rgb& p) { return p.B > p.R + 60 && p.B > p.G + 60; }), 1000);

    Ouvre(Ecrit_Fichier("encore.stl", Cube(50)));
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
}
