// The parallel projection: off until chosen, kept from one run to the next; the same scale as the
// perspective in the plane through the look-at point, so that the part keeps its size when the
// projection changes, at any zoom and pan; no vanishing point; every display mode and transparency
// drawn as in perspective; the facet under the real pointer picked and named in the tooltip.

#include "tests/vues/Montage_Vues.h"
#include "ui/Preferences.h"

#include <QSlider>
#include <QToolTip>

namespace {

constexpr const char* Texte_Commande = "Projection orthographique";

// The least rectangle holding the pixels the predicate accepts, within the columns [x0, x1).
template <class Predicat> QRect Boite(const Image& im, Predicat p, int x0 = 0, int x1 = -1) {
    QRect b;
    for (int y = 0; y < im.Hauteur; ++y) {
        for (int x = x0; x < (x1 < 0 ? im.Largeur : x1); ++x) {
            if (p(im.Pixel(x, y))) {
                b |= QRect(x, y, 1, 1);
            }
        }
    }
    return b;
}

std::array<double, 16> Matrice_Projection() {
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

// A square of side 2a in the plane z = h, centred on (cx, cy), facing +z.
std::vector<std::array<Point3D, 4>> Carre(double cx, double cy, double h, double a) {
    const Point3D n{0, 0, 1};
    return {{n, {cx - a, cy - a, h}, {cx + a, cy - a, h}, {cx + a, cy + a, h}},
            {n, {cx - a, cy - a, h}, {cx + a, cy + a, h}, {cx - a, cy + a, h}}};
}

bool Noir(const Rgb& c) {
    return c.R < 40 && c.G < 40 && c.B < 40;
}

} // namespace

class Projection_Parallele : public Montage_Vues {
  protected:
    QAction& Parallele() { return *Commande(Texte_Commande); }

    // The frame under the projection chosen by the menu item.
    Image Sous(Projection p) {
        Parallele().setChecked(p == Projection::Orthographique);
        return Dessine();
    }
};

// Unused, the view is drawn under the perspective of 35 degrees over the view's aspect ratio, from
// 1 to 100; chosen, under the parallel projection of the same height at distance 20.
TEST_F(Projection_Parallele, PerspectiveTantQuElleNEstPasChoisie) {
    ASSERT_NE(Commande(Texte_Commande), nullptr);
    EXPECT_TRUE(Parallele().isCheckable());
    EXPECT_FALSE(Parallele().isChecked());
    EXPECT_EQ(F().Pic().Projection_Choisie(), Projection::Perspective);
    ASSERT_FALSE(Dessine().Vide());
    const double aspect = static_cast<double>(F().Pic().width()) / F().Pic().height();
    const double f = 1 / std::tan(17.5 * std::numbers::pi / 180);
    std::array<double, 16> perspective{};
    perspective[0] = f / aspect;
    perspective[5] = f;
    perspective[10] = -101.0 / 99;
    perspective[11] = -1;
    perspective[14] = -200.0 / 99;
    const std::array<double, 16> m = Matrice_Projection();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], perspective[i], 1e-6) << i;
    }

    Parallele().setChecked(true);
    EXPECT_EQ(F().Pic().Projection_Choisie(), Projection::Orthographique);
    ASSERT_FALSE(Dessine().Vide());
    const double h = 20 / f;
    std::array<double, 16> parallele{};
    parallele[0] = 1 / (h * aspect);
    parallele[5] = 1 / h;
    parallele[10] = -2.0 / 99;
    parallele[14] = -101.0 / 99;
    parallele[15] = 1;
    const std::array<double, 16> p = Matrice_Projection();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(p[i], parallele[i], 1e-6) << i;
    }
}

TEST_F(Projection_Parallele, RetenueDUneExecutionALAutre) {
    EXPECT_FALSE(Lit_Preference(QString::fromUtf8(Cle_Projection_Orthographique)).isValid());
    Parallele().trigger();
    EXPECT_TRUE(Parallele().isChecked());
    EXPECT_TRUE(Lit_Preference(QString::fromUtf8(Cle_Projection_Orthographique)).toBool());

    // The next run finds it, from its first frame on.
    for (const bool choisie : {true, false}) {
        fenetre.reset();
        Etat_De_Depart();
        fenetre = std::make_unique<FrmVisu>();
        fenetre->Form_Load();
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Surface()));
        Attend_Calme();
        EXPECT_EQ(Parallele().isChecked(), choisie);
        ASSERT_FALSE(Dessine().Vide());
        // The parallel projection has no perspective division: its last row is (0, 0, 0, 1).
        EXPECT_EQ(Matrice_Projection()[11], choisie ? 0.0 : -1.0);
        Parallele().trigger();
        EXPECT_EQ(Lit_Preference(QString::fromUtf8(Cle_Projection_Orthographique)).toBool(), !choisie);
    }
}

// A square in the plane z = 0 seen from above lies in the plane through the look-at point: both
// projections show it the same size, side x Echelle x (view height / 2) / (20 tan 17.5°) pixels, at
// every zoom; the pan along that plane moves it the same way in both.
TEST_F(Projection_Parallele, LaPieceGardeSaTailleAuChangement) {
    Ouvre(Ecrit_Fichier("carre.stl", Facettes(Carre(0, 0, 0, 20))));
    Ombre_Sans_Grille();
    F().mnuVueTop().trigger();
    const double h = 20 * std::tan(17.5 * std::numbers::pi / 180);
    struct Cas {
        float echelle, trans_h;
    };
    for (const Cas c : {Cas{0.1F, 0}, Cas{0.15F, 0}, Cas{0.05F, 0}, Cas{0.1F, 12}, Cas{0.1F, -20}}) {
        Echelle = c.echelle;
        Trans_H = c.trans_h;
        const QRect p = Boite(Sous(Projection::Perspective), Teinte_Piece);
        const QRect o = Boite(Sous(Projection::Orthographique), Teinte_Piece);
        const std::string nom =
            "Echelle " + std::to_string(c.echelle) + ", Trans_H " + std::to_string(c.trans_h);
        ASSERT_FALSE(p.isEmpty()) << nom;
        ASSERT_FALSE(o.isEmpty()) << nom;
        EXPECT_LE(std::abs(o.width() - p.width()), 1) << nom;
        EXPECT_LE(std::abs(o.height() - p.height()), 1) << nom;
        EXPECT_LE(std::abs(o.center().x() - p.center().x()), 1) << nom;
        EXPECT_LE(std::abs(o.center().y() - p.center().y()), 1) << nom;
        const double cote = 40 * c.echelle * (F().Pic().height() / 2.0) / h;
        EXPECT_NEAR(o.width(), cote, 1.5) << nom;
        EXPECT_NEAR(o.height(), cote, 1.5) << nom;
        // From above the model's y runs to the right and its x upwards, the pan along both.
        const QPoint milieu = Pixel_Camera({0, 0, 0}, Projection::Orthographique);
        const double decalage = c.trans_h * c.echelle * (F().Pic().height() / 2.0) / h;
        EXPECT_NEAR(o.center().x() - milieu.x(), decalage, 1.5) << nom;
        EXPECT_NEAR(o.center().y() - milieu.y(), decalage, 1.5) << nom;
    }
}

// Two equal squares, one nearer the camera than the look-at point and one farther: the same size
// under the parallel projection, the nearer one larger in perspective.
TEST_F(Projection_Parallele, SansPointDeFuite) {
    std::vector<std::array<Point3D, 4>> f = Carre(0, 15, 8, 5);
    const auto loin = Carre(0, -15, -8, 5);
    f.insert(f.end(), loin.begin(), loin.end());
    Ouvre(Ecrit_Fichier("deux.stl", Facettes(f)));
    Ombre_Sans_Grille();
    F().mnuVueTop().trigger();
    Echelle = 0.3F;
    const int milieu = Pixel_Camera({0, 0, 0}, Projection::Perspective).x();
    for (const Projection p : {Projection::Perspective, Projection::Orthographique}) {
        const Image im = Sous(p);
        const QRect pres = Boite(im, Teinte_Piece, milieu);
        const QRect loin_ = Boite(im, Teinte_Piece, 0, milieu);
        ASSERT_FALSE(pres.isEmpty());
        ASSERT_FALSE(loin_.isEmpty());
        if (p == Projection::Orthographique) {
            EXPECT_LE(std::abs(pres.width() - loin_.width()), 1);
        } else {
            // (20 + 2.4) / (20 - 2.4) times as large.
            EXPECT_NEAR(static_cast<double>(pres.width()) / loin_.width(), 22.4 / 17.6, 0.03);
        }
    }
}

// Each display mode, opaque and half transparent, over the grid: a flat part in front of the grid
// plane looks as it does in perspective, and each mode draws what it draws there.
TEST_F(Projection_Parallele, ModesEtTransparenceCommeEnPerspective) {
    Ouvre(Ecrit_Fichier("plaque.stl", Facettes(Carre(0, 0, 0.5, 30))));
    F().mnuVueTop().trigger();
    struct Cas {
        int option;   // OPT index
        int position; // of the transparency slider
    };
    for (const Cas c : {Cas{0, 0}, Cas{1, 0}, Cas{2, 0}, Cas{0, 50}, Cas{1, 50}, Cas{2, 50}}) {
        QTest::mouseClick(&F().OPT(c.option), Qt::LeftButton);
        F().sldAlpha().setValue(c.position);
        F().sldAlpha_Click();
        Echelle = 0.1F;
        const std::string nom =
            "mode " + std::to_string(c.option + 1) + ", transparency " + std::to_string(c.position);
        const Image p = Sous(Projection::Perspective);
        const Image o = Sous(Projection::Orthographique);
        ASSERT_EQ(p.Largeur, o.Largeur);
        ASSERT_EQ(p.Hauteur, o.Hauteur);
        int differents = 0;
        for (int y = 0; y < o.Hauteur; ++y) {
            for (int x = 0; x < o.Largeur; ++x) {
                const Rgb a = p.Pixel(x, y), b = o.Pixel(x, y);
                differents += std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) > 24;
            }
        }
        // The part stands 0.05 in front of the look-at plane: its edges move by a fraction of a pixel.
        const int piece = o.Compte(Teinte_Piece);
        EXPECT_LE(differents, piece / 50 + 50) << nom;
        const int noirs = o.Compte(Noir);
        if (c.option == 0) {
            EXPECT_GT(noirs, 100) << nom; // the outlines
            EXPECT_GT(piece, 10000) << nom;
        } else if (c.option == 1) {
            EXPECT_EQ(noirs, 0) << nom;
            EXPECT_LT(piece, 5000) << nom; // two outlines, no filling
            EXPECT_GT(piece, 200) << nom;
        } else {
            EXPECT_EQ(noirs, 0) << nom;
            EXPECT_GT(piece, 10000) << nom;
        }
        // Half transparent, the white grid shows through the filled part; opaque, it does not. The
        // grid line y = 20 of the model, at x = -10: away from the facets' edges.
        if (c.option != 1) {
            const QPoint ligne = Pixel_Camera({0, 20 * Echelle, 10 * Echelle}, Projection::Orthographique);
            int bleu = 0;
            for (int x = ligne.x() - 3; x <= ligne.x() + 3; ++x) {
                bleu = std::max(bleu, o.Pixel(x, ligne.y()).B);
            }
            EXPECT_EQ(bleu > 100, c.position == 50) << nom << ": blue " << bleu;
        }
    }
}

// Under the parallel projection the facet named is the one under the real pointer, on each facet of
// a checkerboard well in front of the look-at point (where the perspective would show it elsewhere),
// with its number in the tooltip, and drawn blue as in a frame drawn whole.
TEST_F(Projection_Parallele, LaFacetteSousLePointeur) {
    const Damier damier = Damier_A(60);
    const std::vector<Point3D>& centres = damier.Centres;
    Ouvre(Ecrit_Fichier("damier.stl", Facettes(damier.Facettes)));
    Parallele().setChecked(true);
    F().mnuVueTop().trigger();
    Echelle = 0.1F;
    const Image vue = Dessine();
    ASSERT_FALSE(vue.Vide());
    for (std::size_t k = 0; k < centres.size(); ++k) {
        // From above: the model's y to the right, its x upwards, its z towards the camera.
        const Point3D& c = centres[k];
        const QPoint ici =
            Pixel_Camera({c.Z * Echelle, c.Y * Echelle, -c.X * Echelle}, Projection::Orthographique);
        ASSERT_TRUE(Pointe(ici)) << k;
        EXPECT_EQ(Num_Selection, static_cast<std::int32_t>(k + 1)) << "facet " << k + 1;
        const QString attendu = QString::fromUtf8("Selection triangle N°") + QString::number(k + 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == attendu; }))
            << "facet " << k + 1 << ": " << QToolTip::text().toStdString();
        // The frame of the move, which draws again only where the selection changed, shows the
        // facet blue and is the frame drawn whole (the projection chosen again draws it whole).
        const Image deplacement = image;
        ASSERT_FALSE(deplacement.Vide());
        const Rgb sous = deplacement.Pixel(ici.x(), ici.y());
        EXPECT_TRUE(sous.B > 150 && sous.R < 60) << "facet " << k + 1;
        Parallele().setChecked(false);
        Parallele().setChecked(true);
        EXPECT_TRUE(image.Octets == deplacement.Octets) << "facet " << k + 1;
    }
}

// The last row of a facet's silhouette and the row beyond it, at the top and the bottom of a sloping
// band of two facets seen from above under the parallel projection: the real pointer selects the
// facet on the first and nothing on the second. The columns are those where the edge crosses the
// column's centre well inside its pixel, so that the pick region of the row beyond misses the facet.
TEST_F(Projection_Parallele, LaSelectionSArreteAuBordDeLaSilhouette) {
    const Point3D p0{-15, -40, 10}, p1{-11, 40, 10}, p2{19, 40, 10}, p3{15, -40, 10};
    const Point3D n{0, 0, 1};
    Ouvre(Ecrit_Fichier("bande.stl", Facettes({{n, p0, p1, p3}, {n, p1, p2, p3}})));
    Ombre_Sans_Grille();
    Parallele().setChecked(true);
    F().mnuVueTop().trigger();
    Echelle = 0.1F;
    const Image vue = Dessine();
    ASSERT_FALSE(vue.Vide());
    // From above: the model's y to the right, its x upwards.
    const auto fenetre_de = [&](const Point3D& p) {
        return Fenetre_Camera({p.Z * Echelle, p.Y * Echelle, -p.X * Echelle}, Projection::Orthographique);
    };
    struct Bord {
        const char* nom;
        Point3D a, b;
        std::int32_t facette;
        double bas, haut; // where the edge may cross the column's centre, within its pixel
        int dehors;       // towards the GL row beyond the silhouette
    };
    int essais = 0;
    for (const Bord& e : {Bord{"haut", p0, p1, 1, 0.65, 0.85, 1}, Bord{"bas", p3, p2, 2, 0.15, 0.35, -1}}) {
        const auto A = fenetre_de(e.a), B = fenetre_de(e.b);
        const double x0 = std::min(A[0], B[0]), x1 = std::max(A[0], B[0]);
        for (int x = static_cast<int>(x0 + 0.2 * (x1 - x0)); x < x0 + 0.8 * (x1 - x0); ++x) {
            const double y = A[1] + (B[1] - A[1]) * (x + 0.5 - A[0]) / (B[0] - A[0]);
            const double fraction = y - std::floor(y);
            if (fraction < e.bas || fraction > e.haut) {
                continue;
            }
            const int dedans = Ligne(static_cast<int>(std::floor(y)));
            const int au_dela = dedans - e.dehors;
            ASSERT_TRUE(Teinte_Piece(vue.Pixel(x, dedans))) << e.nom << " column " << x;
            ASSERT_FALSE(Teinte_Piece(vue.Pixel(x, au_dela))) << e.nom << " column " << x;
            ASSERT_TRUE(Pointe({x, dedans}));
            EXPECT_EQ(Num_Selection, e.facette) << e.nom << " column " << x << " row " << dedans;
            ASSERT_TRUE(Pointe({x, au_dela}));
            EXPECT_EQ(Num_Selection, 0) << e.nom << " column " << x << " row " << au_dela;
            ++essais;
        }
    }
    EXPECT_GE(essais, 10);
}
