// "Enregistrer l'image..." (Ctrl+S): what the view shows, at its size in device pixels, as a PNG
// file, pixel for pixel the frame the view drew; the dialog starts in the folder used last, kept
// from one run to the next, and proposes the part's name. "Enregistrer en STL ASCII...": the part,
// read from a binary file, written by the writer and read back the same.

#include "tests/ui/Montage_Fichier_Extra.h"

#include "model/Fenetre_Sans_Ecran.h"
#include "model/STL_Ascii.h"
#include "tests/support/Attente.h"
#include "tests/support/Fichier_Binaire.h"

#include <QImage>
#include <QRadioButton>
#include <QSlider>

#include <filesystem>

namespace {

using Enregistrement = Montage_Fichier_Extra;

// The frame as the PNG holds it: RGB, top row first.
void Compare_Au_Cadre(const QImage& png, const Image& cadre) {
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(png.width(), cadre.Largeur);
    ASSERT_EQ(png.height(), cadre.Hauteur);
    const QImage rgb = png.convertToFormat(QImage::Format_RGB888);
    int differents = 0;
    for (int y = 0; y < cadre.Hauteur; ++y) {
        const uchar* ligne = rgb.constScanLine(y);
        for (int x = 0; x < cadre.Largeur; ++x) {
            const Rgb attendu = cadre.Pixel(x, y);
            differents +=
                (ligne[3 * x] != attendu.R || ligne[3 * x + 1] != attendu.G || ligne[3 * x + 2] != attendu.B)
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(differents, 0);
}

TEST_F(Enregistrement, ImageDeLaVuePixelPourPixel) {
    const std::string chemin = Ecrit_Fichier("engrenage.stl", Cube(50));
    Ouvre(chemin);
    // A view with something of everything: turned, shaded, half transparent.
    Rot_X = 20;
    Rot_Z = 10;
    QTest::mouseClick(&F().OPT(2), Qt::LeftButton);
    F().sldAlpha().setValue(40);
    F().sldAlpha_Click();
    F().Pic().Conteneur().setFocus(Qt::MouseFocusReason);
    ATTEND_QUE(F().Pic().A_Le_Focus());

    const Dossier_Temporaire images_dossier;
    const std::string png = images_dossier.Chemin("vue.png");
    dialogues.destinations.push_back(png);
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogues.enregistrements.size(), 1U);
    EXPECT_EQ(dialogues.enregistrements[0].Titre, "Enregistrer l'image");
    EXPECT_EQ(dialogues.enregistrements[0].Filtre, "Images PNG (*.png)|*.png");
    // The first time in the part's folder, with the part's name.
    EXPECT_EQ(dialogues.enregistrements[0].Dossier, dossier.Chemin().string());
    EXPECT_EQ(dialogues.enregistrements[0].Nom, "engrenage.png");
    EXPECT_TRUE(dialogues.boites.empty());

    // `image` is the frame the view drew last, read from its back buffer before the swap.
    const QSize dessinable = Surface().Taille_Dessinable();
    ASSERT_EQ(image.Largeur, dessinable.width());
    ASSERT_EQ(image.Hauteur, dessinable.height());
    EXPECT_GT(image.Compte([](const Rgb& c) { return c.R > c.B + 30; }), 500);
    QImage lue(QString::fromStdString(png), "PNG");
    Compare_Au_Cadre(lue, image);
    EXPECT_FALSE(lue.hasAlphaChannel());

    // The next dialog starts where this one saved, in this run and the next.
    dialogues.destinations.push_back(images_dossier.Chemin("deux.png"));
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogues.enregistrements.size(), 2U);
    EXPECT_EQ(dialogues.enregistrements[1].Dossier, images_dossier.Chemin().string());
    Relance();
    dialogues.destinations.push_back(images_dossier.Chemin("trois.png"));
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogues.enregistrements.size(), 3U);
    EXPECT_EQ(dialogues.enregistrements[2].Dossier, images_dossier.Chemin().string());
    // Before any file: the grid alone, under a name of its own.
    EXPECT_EQ(dialogues.enregistrements[2].Nom, "vue.png");
    Compare_Au_Cadre(QImage(QString::fromStdString(images_dossier.Chemin("trois.png")), "PNG"), image);
}

TEST_F(Enregistrement, ImageAnnuleeOuImpossible) {
    Touche(Qt::Key_S, Qt::ControlModifier); // cancelled: nothing written, nothing said
    ASSERT_EQ(dialogues.enregistrements.size(), 1U);
    EXPECT_EQ(dossier.Nombre_Fichiers(), 0U);
    EXPECT_TRUE(dialogues.boites.empty());

    const std::string png = dossier.Chemin("absent/vue.png");
    dialogues.destinations.push_back(png);
    Action("mnuEnregistrerImage").trigger();
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre, "Enregistrer l'image");
    EXPECT_EQ(dialogues.boites[0].Texte.rfind("L'image n'a pas pu être enregistrée dans " + png + " : ", 0),
              0U);
    EXPECT_EQ(dialogues.boites[0].Icone, Icone_Boite::Erreur);
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(Enregistrement, BinaireEnAsciiParLeMenu) {
    Fichier_Binaire binaire;
    binaire.Entete = "piece binaire";
    binaire.Facettes = {
        {{0, 0, 1}, {{{0, 0, 0}, {1.5F, 0, 0}, {0, 2.25F, 0}}}},
        {{0, 0, -1}, {{{0.1F, 0.2F, -3}, {-1e-7F, 400.125F, 0}, {7, 8, 9}}}},
        {{0.6F, 0.8F, 0}, {{{1, 1, 1}, {2, 2, 2}, {3, 3, 1}}}},
    };
    const std::string source = Ecrit_Fichier("pièce.stl", binaire.Octets());
    Ouvre(source);
    ASSERT_EQ(Piece.Geometrie.Nb_Facettes, 3.0);
    ASSERT_TRUE(dialogues.boites.empty());

    const std::string cible = dossier.Chemin("copie.stl");
    dialogues.destinations.push_back(cible);
    // Alt+F, then the access letter of "Enregistrer en STL &ASCII...".
    Touche(Qt::Key_F, Qt::AltModifier);
    ATTEND_QUE(F().mnuFichier().isVisible());
    QTest::keyClick(&F().mnuFichier(), Qt::Key_A);
    ATTEND_QUE(!dialogues.enregistrements.empty());
    EXPECT_EQ(dialogues.enregistrements[0].Titre, "Enregistrer en STL ASCII");
    EXPECT_EQ(dialogues.enregistrements[0].Filtre, "Fichiers STL (*.stl)|*.stl");
    EXPECT_EQ(dialogues.enregistrements[0].Dossier, dossier.Chemin().string());
    EXPECT_EQ(dialogues.enregistrements[0].Nom, "pièce-ascii.stl");
    ASSERT_TRUE(std::filesystem::exists(cible));
    EXPECT_TRUE(dialogues.boites.empty());
    const std::string texte = Lit_Fichier(cible);
    EXPECT_EQ(texte.rfind("solid " + cible + "\r\n", 0), 0U);

    // Read back, the same facets, to the last bit.
    Geometrie relue;
    Fenetre_Sans_Ecran sans_ecran;
    Charger_STL(cible, relue, sans_ecran);
    EXPECT_TRUE(sans_ecran.Boites().empty());
    ASSERT_EQ(relue.Nb_Facettes, 3.0);
    for (std::int64_t k = 0; k < 3; ++k) {
        EXPECT_EQ(relue.Normales[k], Piece.Geometrie.Normales[k]);
        for (std::int64_t s = 3 * k; s < 3 * k + 3; ++s) {
            EXPECT_EQ(relue.Sommets[s], Piece.Geometrie.Sommets[s]);
        }
    }
    // The source is left as it was.
    EXPECT_EQ(Lit_Fichier(source), binaire.Octets());
}

TEST_F(Enregistrement, AsciiEchoueSansRienDetruire) {
    const std::string source = Ecrit_Fichier("cube.stl", Cube(50));
    Ouvre(source);
    // An existing file in the way of a save that fails: a folder of that name.
    const std::filesystem::path cible = dossier.Chemin() / "occupe.stl";
    std::filesystem::create_directory(cible);
    ::Ecrit_Fichier(cible / "garde.txt", "garde");
    dialogues.destinations.push_back(cible.string());
    Action("mnuEnregistrerAscii").trigger();
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre, " Sauver STL");
    EXPECT_EQ(Lit_Fichier(cible / "garde.txt"), "garde");
    // Nothing left beside it.
    EXPECT_EQ(dossier.Nombre_Fichiers(), 2U);
}

} // namespace
