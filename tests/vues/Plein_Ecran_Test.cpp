// Full screen: F11 or the menu item gives the window the whole screen and the view grows with it as
// a resize lays it out, its frames filling it; Escape, F11 again or the item give the window back
// its place and the view its size. Outside full screen Escape is an ordinary key.

#include "tests/vues/Montage_Vues.h"

#include <QScreen>

namespace {

constexpr const char* Texte_Commande = "Plein écran";

} // namespace

class Plein_Ecran : public Montage_Vues {
  protected:
    QAction& Commande_Plein() { return *Commande(Texte_Commande); }

    // The view laid out for the window's inner size, as the resize handler lays it out.
    void Verifie_Disposition(const char* quand) {
        const QSize interieur = F().centralWidget()->size();
        EXPECT_EQ(F().Pic().size(), QSize(interieur.width(), interieur.height() - 189)) << quand;
        EXPECT_EQ(F().Support_BTN().y(), interieur.height() - 174) << quand;
        // A frame made for that size, filling the view: the part at its middle, the background in
        // its corners, the viewport the view's outer size.
        const Image im = Dessine();
        ASSERT_FALSE(im.Vide()) << quand;
        EXPECT_EQ(QSize(im.Largeur, im.Hauteur), Surface().size()) << quand;
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(QSize(vp[2], vp[3]), F().Pic().size()) << quand;
        const QPoint milieu = Pixel_Camera({0, 0, 0}, Projection::Perspective);
        EXPECT_TRUE(Teinte_Piece(im.Pixel(milieu.x(), milieu.y()))) << quand;
        const Rgb fond{127, 127, 127};
        const auto proche = [](const Rgb& a, const Rgb& b) {
            return std::abs(a.R - b.R) <= 1 && std::abs(a.G - b.G) <= 1 && std::abs(a.B - b.B) <= 1;
        };
        for (const QPoint coin : {QPoint(1, 1), QPoint(im.Largeur - 2, 1), QPoint(1, im.Hauteur - 2),
                                  QPoint(im.Largeur - 2, im.Hauteur - 2)}) {
            EXPECT_TRUE(proche(im.Pixel(coin.x(), coin.y()), fond))
                << quand << " " << coin.x() << "," << coin.y();
        }
    }
};

TEST_F(Plein_Ecran, LaVueGranditAvecLEcranPuisRevient) {
    ASSERT_TRUE(clavier.Valide()) << "the X server has no XTEST extension";
    ASSERT_NE(Commande(Texte_Commande), nullptr);
    EXPECT_TRUE(Commande_Plein().isCheckable());
    EXPECT_EQ(Commande_Plein().shortcut(), QKeySequence(Qt::Key_F11));
    Ouvre(Ecrit_Fichier("cube.stl", Cube(10)));
    ASSERT_TRUE(dialogues.boites.empty());
    Ombre_Sans_Grille();
    Echelle = 0.1F;

    const QRect place = F().geometry();
    const QSize vue = F().Pic().size();
    const QRect ecran = F().screen()->geometry();
    Verifie_Disposition("before");

    struct Geste {
        const char* nom;
        std::function<void()> entre, sort;
    };
    const Geste gestes[] = {
        {"F11, Escape", [&] { clavier.Tape(Touche_X::F11); }, [&] { clavier.Tape(Touche_X::Echap); }},
        {"F11, F11", [&] { clavier.Tape(Touche_X::F11); }, [&] { clavier.Tape(Touche_X::F11); }},
        {"menu, menu", [&] { Commande_Plein().trigger(); }, [&] { Commande_Plein().trigger(); }},
    };
    for (const Geste& g : gestes) {
        g.entre();
        ASSERT_TRUE(QTest::qWaitFor([&] { return F().isFullScreen() && F().geometry() == ecran; }, 5000))
            << g.nom << ": " << F().geometry().x() << "," << F().geometry().y() << " "
            << F().geometry().width() << "x" << F().geometry().height();
        Attend_Calme();
        EXPECT_TRUE(Commande_Plein().isChecked()) << g.nom;
        EXPECT_GT(F().Pic().width(), vue.width()) << g.nom;
        EXPECT_GT(F().Pic().height(), vue.height()) << g.nom;
        Verifie_Disposition(g.nom);

        g.sort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !F().isFullScreen() && F().geometry() == place; }, 5000))
            << g.nom;
        Attend_Calme();
        EXPECT_FALSE(Commande_Plein().isChecked()) << g.nom;
        EXPECT_EQ(F().Pic().size(), vue) << g.nom;
        Verifie_Disposition(g.nom);
    }

    // Outside full screen Escape changes nothing and redraws, as any key does.
    images = 0;
    clavier.Tape(Touche_X::Echap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return images > 0; }, 3000));
    Attend_Calme();
    EXPECT_FALSE(F().isFullScreen());
    EXPECT_EQ(F().geometry(), place);
}
