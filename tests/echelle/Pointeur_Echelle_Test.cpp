// The pointer over the view at each scale: the real X pointer and Qt's own input events reach the
// facet under them, to the device pixel; the tooltip stands by the pointer; drags and the
// double-click work in logical pixels, as at 100 %.

#include "tests/echelle/Montage_Echelle.h"
#include "tests/support/Attente.h"

#include <QApplication>
#include <QRadioButton>
#include <QToolTip>

#include <optional>

namespace {

// The sloping edges of the silhouette, in GL window coordinates.
struct Bord {
    std::array<double, 2> a, b;
    std::int32_t facette; // the facet the edge belongs to

    double Y(double x) const { return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]); }
};

// A column whose centre meets the edge at a height whose fraction lies within [bas, haut], in the
// middle of the edge: there the pixel on the inner side of the edge has its centre clearly inside
// and the pick region of the pixel on the outer side clearly misses the facet.
std::optional<int> Colonne(const Bord& e, double bas, double haut) {
    const double x0 = std::min(e.a[0], e.b[0]), x1 = std::max(e.a[0], e.b[0]);
    for (int x = static_cast<int>(x0 + 0.3 * (x1 - x0)); x < x0 + 0.7 * (x1 - x0); ++x) {
        const double y = e.Y(x + 0.5);
        const double fraction = y - std::floor(y);
        if (fraction >= bas && fraction <= haut) {
            return x;
        }
    }
    return std::nullopt;
}

} // namespace

class Pointeur_Echelle : public Montage_Echelle {
  protected:
    // Shaded display: the picture is the facets' filled area alone, as the pick pass sees it.
    void Ombre() {
        QTest::mouseClick(&F().OPT(2), Qt::LeftButton);
        ASSERT_EQ(F().Mode_Affichage(), 3);
    }
};

// The last row of a facet's silhouette and the row beyond it, at the bottom and at the top of a
// sloping band of two facets seen from above: the pointer selects the facet on the first and
// nothing on the second.
TEST_F(Pointeur_Echelle, LaSelectionSArreteAuBordDeLaSilhouette) {
    // Model x runs up or down the view from above, model y across it; the band slopes by 1 in 20.
    const Point3D p0{-15, -40, 10}, p1{-11, 40, 10}, p2{19, 40, 10}, p3{15, -40, 10};
    const Point3D n{0, 0, 1};
    Ouvre(Ecrit_Fichier("bande.stl", Facettes({{n, p0, p1, p3}, {n, p1, p2, p3}})));
    ASSERT_TRUE(dialogues.boites.empty());
    Ombre();
    F().mnuVueTop().trigger();
    const Image vue = Dessine();
    ASSERT_FALSE(vue.Vide());

    Bord e1{Projette(p0), Projette(p1), 1};
    Bord e2{Projette(p3), Projette(p2), 2};
    const bool e1_en_bas = e1.Y(e1.a[0]) < e2.Y(e1.a[0]);
    const Bord& bas = e1_en_bas ? e1 : e2;
    const Bord& haut = e1_en_bas ? e2 : e1;
    ASSERT_GT(std::abs(bas.b[1] - bas.a[1]), 3.0) << "the band slopes across several rows";

    // Rows of the picture from its top, as the pointer counts them.
    const auto ligne = [&](double y) { return vue.Hauteur - 1 - static_cast<int>(std::floor(y)); };
    struct Cas {
        const char* nom;
        const Bord& bord;
        double bas, haut; // where the edge may cross the column's centre, within its pixel
        int dehors;       // towards the row beyond the silhouette
    };
    for (const Cas& c : {Cas{"bas", bas, 0.15, 0.35, 1}, Cas{"haut", haut, 0.65, 0.85, -1}}) {
        const std::optional<int> x = Colonne(c.bord, c.bas, c.haut);
        ASSERT_TRUE(x.has_value()) << c.nom;
        // Found by reading the picture: the last row of the part in that column, then the next.
        const int y = ligne(c.bord.Y(*x + 0.5));
        ASSERT_TRUE(Teinte_Piece(vue.Pixel(*x, y))) << c.nom;
        ASSERT_FALSE(Teinte_Piece(vue.Pixel(*x, y + c.dehors))) << c.nom;

        ASSERT_TRUE(Pointe({*x, y})) << c.nom;
        EXPECT_EQ(Num_Selection, c.bord.facette) << c.nom << " row " << y;
        ASSERT_TRUE(Pointe({*x, y + c.dehors})) << c.nom;
        EXPECT_EQ(Num_Selection, 0) << c.nom << " row " << y + c.dehors;
    }
}

// A checkerboard of facets, the pointer by Qt's input events (logical pixels) on each one's centre.
TEST_F(Pointeur_Echelle, ChaqueFacetteSousLePointeur) {
    const Damier damier = Damier_A(10);
    const std::vector<Point3D>& centres = damier.Centres;
    Ouvre(Ecrit_Fichier("damier.stl", Facettes(damier.Facettes)));
    Ombre();
    F().mnuVueTop().trigger();
    ASSERT_FALSE(Dessine().Vide());
    const double r = Rapport();
    const int hauteur = image.Hauteur;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        const auto [x, y] = Projette(centres[k]);
        const QPoint logique(static_cast<int>(std::lround(x / r)),
                             static_cast<int>(std::lround((hauteur - y) / r)));
        QTest::mouseMove(&Surface(), logique);
        EXPECT_EQ(Num_Selection, static_cast<std::int32_t>(k + 1))
            << "facet " << k + 1 << " at " << logique.x() << ", " << logique.y();
    }
}

// The tooltip names the facet and opens by the pointer, wherever the screen's scale puts it.
TEST_F(Pointeur_Echelle, LInfoBulleAupresDuPointeur) {
    const Point3D n{0, 0, 1};
    Ouvre(Ecrit_Fichier("grande.stl", Facettes({{n, {-40, -40, 10}, {40, -40, 10}, {0, 40, 10}}})));
    F().mnuVueTop().trigger();
    ASSERT_FALSE(Dessine().Vide());
    const auto [x, y] = Projette({0, 0, 10});
    const QPoint pixel(static_cast<int>(x), image.Hauteur - 1 - static_cast<int>(y));
    ASSERT_TRUE(Pointe(pixel));
    ASSERT_EQ(Num_Selection, 1);
    ATTEND_QUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Selection triangle N°1"));
    const QWidget* bulle = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QTipLabel")) {
            bulle = w;
        }
    }
    ASSERT_NE(bulle, nullptr);
    // Qt opens a tooltip just right of the point it is given and below the cursor's picture.
    const QPoint ecart = bulle->geometry().topLeft() - QCursor::pos();
    EXPECT_GE(ecart.x(), 0);
    EXPECT_LE(ecart.x(), 8);
    EXPECT_GE(ecart.y(), 0);
    EXPECT_LE(ecart.y(), 24);
}

// Drags and the double-click by Qt's input events: the same gestures in logical pixels give the
// same view values at any scale.
TEST_F(Pointeur_Echelle, GlissementsEtDoubleClicEnPixelsLogiques) {
    Ouvre(Ecrit_Fichier("grande.stl",
                        Facettes({{Point3D{0, 0, 1}, {-40, -40, 10}, {40, -40, 10}, {0, 40, 10}}})));
    const float pas = Grille_Pas;
    struct Cas {
        const char* nom;
        Qt::MouseButton bouton;
        Qt::KeyboardModifiers modificateurs;
        QPoint arrivee; // from (100, 100)
        float Trans_H, Trans_V, Rot_X, Rot_Y, Rot_Z;
        double echelle; // in zoom steps
    };
    const auto S = Qt::ShiftModifier;
    const Cas cas[] = {
        {"pan", Qt::LeftButton, {}, {130, 104}, pas, 0, 0, 0, 0, 0},
        {"zoom", Qt::RightButton, {}, {101, 80}, 0, 0, 0, 0, 0, -1},
        {"tour x", Qt::LeftButton, S, {140, 102}, 0, 0, -140 * 0.005F, 0, 0, 0},
        {"tour y", Qt::LeftButton, S, {99, 60}, 0, 0, 0, 60 * 0.005F, 0, 0},
        {"tour z", Qt::RightButton, S, {60, 90}, 0, 0, 0, 0, 60 * 0.005F, 0},
    };
    for (const Cas& c : cas) {
        Trans_H = Trans_V = Rot_X = Rot_Y = Rot_Z = 0;
        Echelle = 1;
        QTest::mouseMove(&Surface(), {100, 100});
        QTest::mousePress(&Surface(), c.bouton, c.modificateurs, {100, 100});
        Old_X = Old_Y = 100;
        QTest::mouseEvent(QTest::MouseMove, &Surface(), Qt::NoButton, c.modificateurs, c.arrivee);
        QTest::mouseRelease(&Surface(), c.bouton, c.modificateurs, c.arrivee);
        EXPECT_EQ(Trans_H, c.Trans_H) << c.nom;
        EXPECT_EQ(Trans_V, c.Trans_V) << c.nom;
        EXPECT_FLOAT_EQ(Rot_X, c.Rot_X) << c.nom;
        EXPECT_FLOAT_EQ(Rot_Y, c.Rot_Y) << c.nom;
        EXPECT_FLOAT_EQ(Rot_Z, c.Rot_Z) << c.nom;
        EXPECT_FLOAT_EQ(Echelle, static_cast<float>(1 + c.echelle * Pas_Zoom)) << c.nom;
        EXPECT_EQ(Old_X, static_cast<float>(c.arrivee.x())) << c.nom;
        EXPECT_EQ(Old_Y, static_cast<float>(c.arrivee.y())) << c.nom;
    }
    Rot_X = 12;
    QTest::mouseDClick(&Surface(), Qt::LeftButton, {}, {150, 150});
    EXPECT_EQ(Rot_X, 0.0F);
    EXPECT_EQ(Rot_Y, 30.0F);
    EXPECT_EQ(Rot_Z, 45.0F);
}
