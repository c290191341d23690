// "Enregistrer l'image..." at each scale: the PNG has the view's size in device pixels, not its
// logical size, and holds the frame the view drew, pixel for pixel.

#include "tests/echelle/Montage_Echelle.h"

#include <QImage>

#include <cmath>

namespace {

using Image_Enregistree_Echelle = Montage_Echelle;

TEST_F(Image_Enregistree_Echelle, TailleEnPixelsDePeripheriqueEtCadreDessine) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    ASSERT_TRUE(dialogues.boites.empty());
    const std::string png = dossier.Chemin("vue.png");
    dialogues.destinations.push_back(png);
    QTest::keyClick(&Surface(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogues.enregistrements.size(), 1U);
    ASSERT_TRUE(dialogues.boites.empty());

    const QImage lue = QImage(QString::fromStdString(png), "PNG").convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(lue.isNull());
    EXPECT_EQ(lue.width(), std::lround(Surface().width() * Rapport()));
    EXPECT_EQ(lue.height(), std::lround(Surface().height() * Rapport()));
    // `image` is the frame drawn for the picture, read from the back buffer before its swap.
    ASSERT_EQ(lue.width(), image.Largeur);
    ASSERT_EQ(lue.height(), image.Hauteur);
    int differents = 0;
    for (int y = 0; y < image.Hauteur; ++y) {
        const uchar* ligne = lue.constScanLine(y);
        for (int x = 0; x < image.Largeur; ++x) {
            const Rgb c = image.Pixel(x, y);
            differents += ligne[3 * x] != c.R || ligne[3 * x + 1] != c.G || ligne[3 * x + 2] != c.B ? 1 : 0;
        }
    }
    EXPECT_EQ(differents, 0);
    EXPECT_GT(image.Compte(Teinte_Piece), 500);
}

} // namespace
