// The view's picture at a scale above 100 % against the same view at 100 %: the gear from the
// samples, in hidden-line and in shaded display, with the grid. The entry at 100 % writes its
// frames into the folder NUBRIK_IMAGES_ECHELLE; the entries at other scales read them back and
// find the background, the grid and the part where they are at 100 %, each pixel of that picture
// standing for Rapport() x Rapport() device pixels here.

#include "tests/echelle/Montage_Echelle.h"

#include <QImage>
#include <QRadioButton>

#include <cstdlib>

namespace {

enum Classe : std::uint8_t { De_Fond = 1, De_Grille = 2, De_Piece = 4 };

Classe Classe_De(const Rgb& c) {
    if (std::abs(c.R - 128) <= 3 && std::abs(c.G - 128) <= 3 && std::abs(c.B - 128) <= 3) {
        return De_Fond;
    }
    if (c.R >= 240 && c.G >= 240 && c.B >= 240) {
        return De_Grille;
    }
    return De_Piece;
}

// A frame as a picture file, top row first.
QImage Vers_Image(const Image& i) {
    QImage image(i.Octets.data(), i.Largeur, i.Hauteur, i.Largeur * 4, QImage::Format_RGBX8888);
    return image.mirrored();
}

// The class of each pixel, (x, y) from the top left.
struct Carte {
    int Largeur = 0, Hauteur = 0;
    std::vector<std::uint8_t> Classes;

    explicit Carte(const QImage& image) : Largeur(image.width()), Hauteur(image.height()) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < Hauteur; ++y) {
            for (int x = 0; x < Largeur; ++x) {
                const QRgb p = rgb.pixel(x, y);
                Classes.push_back(Classe_De({qRed(p), qGreen(p), qBlue(p)}));
            }
        }
    }
    std::uint8_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Largeur && y < Hauteur
                   ? Classes[static_cast<std::size_t>(y) * static_cast<std::size_t>(Largeur) + x]
                   : std::uint8_t{0};
    }
};

// The share of pixels of `a` whose class `b` lacks around the place that stands for them: within one
// pixel of `b`'s picture of 100 % (a rows and columns `r` times as many as `b`'s, or as few).
struct Ecarts {
    double Fond = 0, Grille = 0, Piece = 0;
};

Ecarts Compare(const Carte& a, const Carte& b, double r) {
    // The classes present in each pixel of b's picture and its neighbours, as seen from a.
    std::array<long, 8> manquants{}, totaux{};
    const auto present = [&](double bx, double by, double pas) {
        std::uint8_t classes = 0;
        for (int y = static_cast<int>(std::floor(by - pas)); y <= static_cast<int>(std::floor(by + pas));
             ++y) {
            for (int x = static_cast<int>(std::floor(bx - pas)); x <= static_cast<int>(std::floor(bx + pas));
                 ++x) {
                classes |= b.At(x, y);
            }
        }
        return classes;
    };
    // Around the place: the pixel of `a` itself and one pixel of the picture at 100 %, in b's pixels.
    const double pas = 0.5 * r + std::max(r, 1.0);
    for (int y = 0; y < a.Hauteur; ++y) {
        for (int x = 0; x < a.Largeur; ++x) {
            const std::uint8_t c = a.At(x, y);
            // Pixel centres from the bottom left, where the two pictures share their origin.
            const double bx = (x + 0.5) * r;
            const double by = b.Hauteur - (a.Hauteur - y - 0.5) * r;
            ++totaux[c];
            if ((present(bx, by, pas) & c) == 0) {
                ++manquants[c];
            }
        }
    }
    const auto part = [&](Classe c) {
        return totaux[c] > 0 ? double(manquants[c]) / double(totaux[c]) : 0.0;
    };
    return Ecarts{part(De_Fond), part(De_Grille), part(De_Piece)};
}

} // namespace

using Image_Echelle = Montage_Echelle;

TEST_F(Image_Echelle, CommeA100) {
    const char* dossier_images = std::getenv("NUBRIK_IMAGES_ECHELLE");
    ASSERT_NE(dossier_images, nullptr) << "NUBRIK_IMAGES_ECHELLE names the folder of the frames at 100 %";
    const QString dossier_images_q = QString::fromLocal8Bit(dossier_images);
    const double r = Rapport();

    F().Ouvrir_Fichier(NUBRIK_ECHANTILLONS "/engrenage.stl");
    ASSERT_TRUE(dialogues.boites.empty());
    for (const int mode : {1, 3}) {
        QTest::mouseClick(&F().OPT(mode - 1), Qt::LeftButton);
        ASSERT_EQ(F().Mode_Affichage(), mode);
        const Image vue = Dessine();
        ASSERT_FALSE(vue.Vide()) << mode;
        // The frame fills the drawable: the view's inner area, in device pixels.
        const QSize interieur = F().Pic().Surface().size();
        EXPECT_EQ(QSize(vue.Largeur, vue.Hauteur), interieur * r) << mode;

        const QString fichier = dossier_images_q + QStringLiteral("/mode-%1.png").arg(mode);
        const Carte ici(Vers_Image(vue));
        if (r == 1) {
            // The picture of reference: each of the three is there, the part in the middle.
            const Carte& c = ici;
            EXPECT_EQ(c.At(c.Largeur / 2, c.Hauteur / 2), De_Piece) << mode;
            EXPECT_EQ(c.At(2, 2), De_Fond) << mode;
            EXPECT_GT(std::count(c.Classes.begin(), c.Classes.end(), De_Grille), 1000) << mode;
            ASSERT_TRUE(Vers_Image(vue).save(fichier)) << fichier.toStdString();
            continue;
        }
        const QImage image_100(fichier);
        ASSERT_FALSE(image_100.isNull()) << "no frame at 100 % in " << fichier.toStdString();
        const Carte cent(image_100);
        EXPECT_EQ(QSize(cent.Largeur, cent.Hauteur) * r, QSize(vue.Largeur, vue.Hauteur)) << mode;
        // Each way: what is at 100 % is here, what is here is at 100 %.
        for (const Ecarts e : {Compare(cent, ici, r), Compare(ici, cent, 1 / r)}) {
            EXPECT_LT(e.Fond, 0.005) << mode;
            EXPECT_LT(e.Grille, 0.005) << mode;
            EXPECT_LT(e.Piece, 0.005) << mode;
        }
    }
}
