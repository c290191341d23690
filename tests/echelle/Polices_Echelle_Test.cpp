// The window's texts at each scale: above 100 % a scalable face, every designed text inside its
// control as measured with the font in use, and the menu titles drawn larger with even spacing,
// not as the bitmap face's strike spread over more pixels.

#include "tests/echelle/Montage_Echelle.h"

#include "ui/Polices.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace {

// The inked extent of a text drawn dark on a light ground: width and height in pixels, and the
// widest run of blank columns between its first and last inked ones.
struct Encre {
    int Largeur = 0;
    int Hauteur = 0;
    int Plus_Grand_Vide = 0;
};

Encre Mesure(const QImage& image) {
    const QImage gris = image.convertToFormat(QImage::Format_Grayscale8);
    const int fond = qGray(gris.pixel(0, 0));
    int x0 = -1, x1 = -1, y0 = gris.height(), y1 = -1;
    std::vector<bool> encree(static_cast<std::size_t>(gris.width()), false);
    for (int y = 0; y < gris.height(); ++y) {
        for (int x = 0; x < gris.width(); ++x) {
            if (qGray(gris.pixel(x, y)) < fond - 80) {
                encree[static_cast<std::size_t>(x)] = true;
                x0 = x0 < 0 ? x : std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    Encre e;
    if (x0 < 0) {
        return e;
    }
    e.Largeur = x1 - x0 + 1;
    e.Hauteur = y1 - y0 + 1;
    int vide = 0;
    for (int x = x0; x <= x1; ++x) {
        vide = encree[static_cast<std::size_t>(x)] ? 0 : vide + 1;
        e.Plus_Grand_Vide = std::max(e.Plus_Grand_Vide, vide);
    }
    return e;
}

// A text as the window draws it at 100 %: the bitmap face on a plain ground, one device pixel per
// logical one.
Encre A_100(const QString& texte) {
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setFont(Polices(1).Fenetre);
    peintre.setPen(Qt::black);
    peintre.drawText(QRect(4, 4, 190, 30), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, texte);
    peintre.end();
    return Mesure(image);
}

bool Vectorielle(const QFont& police) {
    const QFontInfo info(police);
    return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}

} // namespace

using Polices_Echelle = Montage_Echelle;

TEST_F(Polices_Echelle, PoliceVectorielleAuDessusDe100) {
    const bool au_dessus = Rapport() > 1;
    for (const QWidget* w : std::initializer_list<const QWidget*>{&F(), F().menuBar(), &F().mnuFichier(),
                                                                  &F().mnuAffichage(), &F().OPT(1)}) {
        EXPECT_EQ(Vectorielle(w->font()), au_dessus) << w->metaObject()->className();
    }
    // The designed look at 100 %: MS Sans Serif, the bitmap face.
    if (!au_dessus) {
        EXPECT_EQ(QFontInfo(F().font()).family(), QStringLiteral("MS Sans Serif"));
    }
}

TEST_F(Polices_Echelle, ChaqueTexteDansSonControle) {
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{&F().OPT(0), &F().OPT(1), &F().OPT(2), &F().CHK()}) {
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        EXPECT_LE(b->fontMetrics().height(), b->height()) << b->text().toStdString();
    }
    for (QGroupBox* g : {&F().FrameAffichage(), &F().FrameLumiere()}) {
        EXPECT_LE(g->minimumSizeHint().width(), g->width()) << g->title().toStdString();
    }
    for (QLabel* l : {&F().Label19(), &F().Label12(), &F().Label1()}) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().height(), l->height()) << l->text().toStdString();
    }
    for (int i = 0; i < 3; ++i) {
        const QLineEdit& boite = F().Light(i);
        EXPECT_LE(boite.fontMetrics().horizontalAdvance(QStringLiteral("-4000")), boite.width());
        EXPECT_LE(boite.fontMetrics().height(), boite.height());
    }
    for (QMenu* m : {&F().mnuFichier(), &F().mnuAffichage()}) {
        const QRect titre = F().menuBar()->actionGeometry(m->menuAction());
        EXPECT_TRUE(F().menuBar()->rect().contains(titre)) << m->title().toStdString();
    }
}

// "Fichier" in the menu bar, as the screen shows it: about Rapport() times as wide and as high as
// at 100 %, and no gap between its letters wider than the scale makes the widest one at 100 %.
TEST_F(Polices_Echelle, LettresRegulierementEspacees) {
    const double r = Rapport();
    QMenuBar& barre = *F().menuBar();
    const QPixmap titre = barre.grab(barre.actionGeometry(F().mnuFichier().menuAction()));
    ASSERT_EQ(titre.devicePixelRatio(), r);
    const Encre ici = Mesure(titre.toImage());
    const Encre cent = A_100(QStringLiteral("&Fichier"));
    ASSERT_GT(cent.Largeur, 0);
    EXPECT_NEAR(ici.Largeur / (r * cent.Largeur), 1.0, 0.12);
    EXPECT_NEAR(ici.Hauteur / (r * cent.Hauteur), 1.0, 0.25);
    EXPECT_LE(ici.Plus_Grand_Vide, r * cent.Plus_Grand_Vide + 1.5);
}
