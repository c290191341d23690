// The viewer on Qt's wayland platform under a weston of the suite's own: frames drawn and read back
// before their swap, resizes, minimise and restore, the view hidden and shown; real pointer moves
// through a nested weston; the start on XWayland where Wayland gives the view no OpenGL.

#include "tests/ui/Montage_Fenetre.h"
#include "tests/wayland/Pointeur_X11.h"
#include "tests/wayland/Session_Essai.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolTip>

#include <functional>

namespace {

// A loaded machine may be slow to show a window or a frame; the tests wait for what they expect,
// they do not time it.
constexpr int Attente_Ms = 60'000;

const std::string Cube_Exemple = NUBRIK_ECHANTILLONS "/cube.stl";

bool Fond(const Rgb& c) {
    return std::abs(c.R - 128) <= 1 && std::abs(c.G - 128) <= 1 && std::abs(c.B - 128) <= 1;
}

// The selected facet's blue, lit.
bool Bleu(const Rgb& c) {
    return c.B > c.R + 60 && c.B > c.G + 60;
}

// The last pointer move that reached a window of the application, in global coordinates.
struct Guet_Pointeur : QObject {
    bool vu = false;
    QPoint position;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseMove && o->isWindowType()) {
            position = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            vu = true;
        }
        return false;
    }
};

class Montage_Wayland : public Montage_Fenetre {
  protected:
    void SetUp() override {
        if (!Session().Saut.empty()) {
            GTEST_SKIP() << "no weston to run the viewer under: " << Session().Saut;
        }
        Etat_De_Depart();
        plateforme::fixe_avant_echange([this] { Lit_Tampon(); });
        fenetre = std::make_unique<FrmVisu>();
        fenetre->Form_Load();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Surface().isExposed(); }, Attente_Ms))
            << "the view's surface was never exposed";
    }

    // Redraws until a frame is swapped that `convient` accepts, and gives the last frame swapped (a
    // Wayland surface takes a new frame once the compositor has shown the one before).
    Image Attend_Image(const std::function<bool(const Image&)>& convient) {
        Image derniere;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const Image i = Dessine();
                if (!i.Vide()) {
                    derniere = i;
                }
                return !derniere.Vide() && convient(derniere);
            },
            Attente_Ms));
        return derniere;
    }

    // A frame of the view's whole drawable in which the part is drawn over the grey background.
    Image Attend_Piece() {
        return Attend_Image([&](const Image& i) { return Occupe_La_Vue(i) && i.Compte(Teinte_Piece) > 0; });
    }

    bool Occupe_La_Vue(const Image& i) {
        const QSize taille = Surface().size() * Surface().devicePixelRatio();
        return i.Largeur == taille.width() && i.Hauteur == taille.height();
    }

    static void Verifie_Piece_Sur_Fond(const Image& i) {
        ASSERT_FALSE(i.Vide()) << "no frame was swapped";
        const int pixels = i.Largeur * i.Hauteur;
        EXPECT_GT(i.Compte(Teinte_Piece), pixels / 50);
        EXPECT_GT(i.Compte(Fond), pixels / 4);
    }
};

using Sans_Ecran = Montage_Wayland;
using Imbrique = Montage_Wayland;
using Repli = Montage_Wayland;

TEST_F(Sans_Ecran, LeFichierOuvertEstDessineDansTouteLaVue) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    F().Ouvrir_Fichier(Cube_Exemple);
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12);
    const Image i = Attend_Piece();
    EXPECT_TRUE(Occupe_La_Vue(i)) << i.Largeur << " x " << i.Hauteur;
    Verifie_Piece_Sur_Fond(i);
}

TEST_F(Sans_Ecran, ChaqueRedimensionnementRedessineALaNouvelleTaille) {
    F().Ouvrir_Fichier(Cube_Exemple);
    const Image avant = Attend_Piece();
    for (const QSize taille : {QSize(720, 520), QSize(1100, 760)}) {
        SCOPED_TRACE(testing::Message() << taille.width() << " x " << taille.height());
        fenetre->resize(taille.width(), taille.height() + fenetre->menuBar()->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre->centralWidget()->size() == taille; }, Attente_Ms));
        const Image i = Attend_Piece();
        EXPECT_TRUE(Occupe_La_Vue(i));
        EXPECT_NE(i.Largeur, avant.Largeur);
        Verifie_Piece_Sur_Fond(i);
    }
}

TEST_F(Sans_Ecran, ReduiteEtRestaureeLaFenetreRedessineLaPiece) {
    F().Ouvrir_Fichier(Cube_Exemple);
    Attend_Piece();
    fenetre->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre->isMinimized(); }, Attente_Ms));
    fenetre->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre->isMinimized(); }, Attente_Ms));
    Verifie_Piece_Sur_Fond(Attend_Piece());
}

TEST_F(Sans_Ecran, LaVueCacheeEtMontreeDeNouveauRedessineLaPiece) {
    // Hidden, the surface loses its native Wayland surface; shown again it has a new one, on which
    // the frame must draw.
    F().Ouvrir_Fichier(Cube_Exemple);
    Attend_Piece();
    F().Pic().hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Surface().isVisible(); }, Attente_Ms));
    F().Pic().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Surface().isExposed(); }, Attente_Ms));
    Verifie_Piece_Sur_Fond(Attend_Piece());
}

TEST_F(Imbrique, LePointeurSurLaPieceSelectionneUneFacetteEtLaNommeDansLInfoBulle) {
    F().Ouvrir_Fichier(Cube_Exemple);
    const Image i = Attend_Piece();
    ASSERT_FALSE(i.Vide());
    // The pixel nearest the middle of the part's pixels that lies well inside a facet (the middle
    // itself may be on an edge, drawn black).
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < i.Hauteur; ++y) {
        for (int x = 0; x < i.Largeur; ++x) {
            if (Teinte_Piece(i.Pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    ASSERT_GT(n, 0);
    const QPoint milieu(static_cast<int>(sx / n), static_cast<int>(sy / n));
    const auto interieur = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= i.Largeur || py >= i.Hauteur ||
                    !Teinte_Piece(i.Pixel(px, py))) {
                    return false;
                }
            }
        }
        return true;
    };
    QPoint cible(-1, -1);
    long meilleure = -1;
    for (int y = 0; y < i.Hauteur; ++y) {
        for (int x = 0; x < i.Largeur; ++x) {
            const long d = long{x - milieu.x()} * (x - milieu.x()) + long{y - milieu.y()} * (y - milieu.y());
            if ((meilleure < 0 || d < meilleure) && interieur(x, y)) {
                meilleure = d;
                cible = QPoint(x, y);
            }
        }
    }
    ASSERT_GE(meilleure, 0) << "no pixel well inside a facet";

    Pointeur_X11 pointeur;
    ASSERT_TRUE(pointeur.Pret()) << "weston's window is not on the X server";
    QPoint vu(-1, -1);
    QObject::connect(&Surface(), &Surface_GL::souris_deplacee, fenetre.get(),
                     [&](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF p) { vu = p.toPoint(); });
    // Where the view's pixel lies on weston's output, as Qt sees it. Weston may move its pointer by
    // the X pointer's steps from a place of its own (its output's corner when it did not see where
    // the X pointer was), over the window rather than the view: each move that reaches any window
    // of the viewer says how far the pointer is from the pixel, and the next warp goes that much
    // further. A warp that brings no move is followed by another a few pixels away.
    const QPoint but = Surface().mapToGlobal(cible);
    Guet_Pointeur guet;
    qApp->installEventFilter(&guet);
    QPoint place = but + QPoint(4, 4);
    QElapsedTimer attente;
    attente.start();
    for (int essai = 0; vu != cible && attente.elapsed() < Attente_Ms; ++essai) {
        guet.vu = false;
        pointeur.Place(place);
        if (QTest::qWaitFor([&] { return guet.vu; }, 2000)) {
            place += but - guet.position;
        } else {
            place += essai % 2 == 0 ? QPoint(3, 3) : QPoint(-3, -3);
        }
    }
    qApp->removeEventFilter(&guet);
    ASSERT_EQ(vu, cible) << "the view got no pointer move at its pixel " << cible.x() << ", " << cible.y();

    EXPECT_GE(Num_Selection, 1);
    EXPECT_LE(Num_Selection, 12);
    const QString attendu = QString::fromUtf8("Selection triangle N°") + QString::number(Num_Selection);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == attendu; }, Attente_Ms))
        << QToolTip::text().toStdString();
    // The redraw that follows the move paints the selected facet blue under the pointer.
    const Image apres = Attend_Image([&](const Image& j) { return Bleu(j.Pixel(cible.x(), cible.y())); });
    EXPECT_TRUE(Bleu(apres.Pixel(cible.x(), cible.y())));
}

TEST_F(Repli, SansOpenGLSurWaylandLaVisionneuseDemarreSurXWaylandEtDitPourquoi) {
    EXPECT_EQ(Session().Erreurs_Choix,
              "nubrik: on Wayland no OpenGL context can be created; starting on XWayland instead\n");
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    F().Ouvrir_Fichier(Cube_Exemple);
    Verifie_Piece_Sur_Fond(Attend_Piece());
}

} // namespace
