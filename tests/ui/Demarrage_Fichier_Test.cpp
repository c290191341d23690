// The viewer started with a file on its command line, as its main starts it: the file is opened
// through the open command's path once the start-up is done; and the viewer's identity for the
// desktop.

#include "tests/ui/Montage_Fenetre.h"

#include "ui/Demarrage.h"
#include "ui/Ligne_Commande.h"
#include "ui/Panneau_Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>

namespace {

class Demarrage_Fichier : public Montage_Fenetre {
  protected:
    // The fixture's window replaced by one started as the viewer starts it with `arguments`.
    void Demarre_Avec(const QStringList& arguments) {
        fenetre.reset();
        Etat_De_Depart();
        const Ligne_Commande ligne = Lit_Ligne_Commande(QStringList{QStringLiteral("nubrik")} + arguments);
        ASSERT_EQ(ligne.Demande, Demande_Visionneuse::Ouvrir);
        fenetre = std::make_unique<FrmVisu>();
        Demarre_Visionneuse(*fenetre, ligne.Fichier);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        Attend_Calme();
    }
    QString Chemin(const char* nom) { return QString::fromStdString(dossier.Chemin(nom)); }
};

} // namespace

TEST_F(Demarrage_Fichier, LaPieceDuFichierEstMontree) {
    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    Demarre_Avec({QString::fromStdString(chemin)});

    EXPECT_EQ(F().Nom_Fichier(), chemin);
    EXPECT_EQ(F().MessageLOG().Lignes(),
              QStringList({QString::fromStdString("CHARGEMENT DE " + chemin),
                           QStringLiteral("Maillage de 12 Facettes"),
                           QString::fromUtf8("Mise a jour paramètres de visu : 100")}));
    EXPECT_EQ(Piece.Nom, "cube");
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
    EXPECT_TRUE(dialogues.ouvertures.empty()); // the dialog was never shown
    EXPECT_TRUE(dialogues.boites.empty());
    // After the start-up: its light values and display mode are there under the part.
    EXPECT_EQ(F().Light(0).text(), QStringLiteral("650"));
    EXPECT_EQ(F().Mode_Affichage(), 1);
    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);
}

TEST_F(Demarrage_Fichier, CheminAccentue) {
    const QString chemin = Chemin("pièce à l'été.stl");
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(Cube(50)));
    }
    Demarre_Avec({chemin});
    EXPECT_EQ(F().Nom_Fichier(), QFile::encodeName(chemin).toStdString());
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_TRUE(dialogues.boites.empty());
    EXPECT_EQ(F().MessageLOG().Lignes().value(0), QStringLiteral("CHARGEMENT DE ") + chemin);
}

TEST_F(Demarrage_Fichier, FichierAbsentDonneLaBoiteDuLecteur) {
    const QString chemin = Chemin("absent.stl");
    Demarre_Avec({chemin});
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre.rfind("Error #", 0), 0U);
    EXPECT_EQ(dialogues.boites[0].Icone, Icone_Boite::Erreur);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QStringLiteral("CHARGEMENT DE ") + chemin});
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_TRUE(F().isVisible());
    EXPECT_NE(hRC, nullptr);
}

TEST_F(Demarrage_Fichier, SansFichierLeDemarrageEstLeMeme) {
    Demarre_Avec({});
    EXPECT_TRUE(F().Nom_Fichier().empty());
    EXPECT_TRUE(F().MessageLOG().Lignes().isEmpty());
    EXPECT_TRUE(dialogues.ouvertures.empty());
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(F().Light(2).text(), QStringLiteral("-1000"));
}

// The desktop entry is found by the id the application gives, and the window's icon is the
// installed icon's picture.
TEST(Identite, EntreeDuBureauEtIcone) {
    Identifie_Application();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(NUBRIK_DONNEES "/") + QGuiApplication::desktopFileName() +
                                  QStringLiteral(".desktop")));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("nubrik"));

    const FrmVisu fenetre;
    for (const int taille : {16, 32}) {
        const QImage installee(QStringLiteral(NUBRIK_DONNEES "/icons/nubrik-%1.png").arg(taille));
        ASSERT_FALSE(installee.isNull()) << taille;
        const QImage montree = fenetre.windowIcon().pixmap(taille, taille).toImage();
        EXPECT_EQ(montree.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installee.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << taille;
    }
}

// The common dialogs are in French: Qt's own texts come from its French translation.
TEST(Identite, DialoguesEnFrancais) {
    Traduit_Dialogues();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}
