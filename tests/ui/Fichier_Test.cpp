// The "&Fichier" commands through the real menu, the message panel, and closing the window.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"

#include "model/STL_Ascii.h"
#include "ui/Panneau_Messages.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

using Fichier = Montage_Fenetre;

TEST_F(Fichier, OuvrirParLeMenuChargeEtMontreLaPiece) {
    const Image avant = Dessine();
    ASSERT_FALSE(avant.Vide());
    EXPECT_EQ(avant.Compte(Teinte_Piece), 0);

    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    Ouvre(chemin);

    ASSERT_EQ(dialogues.ouvertures.size(), 1U);
    EXPECT_EQ(dialogues.ouvertures[0].Titre, "Ouvrir Fichier STL ASCII");
    EXPECT_EQ(dialogues.ouvertures[0].Filtre, "Fichiers STL (*.stl)|*.stl");
    EXPECT_EQ(dialogues.ouvertures[0].Index_Filtre, 1);
    EXPECT_EQ(F().Nom_Fichier(), chemin);
    EXPECT_EQ(F().MessageLOG().Lignes(),
              QStringList({QString::fromStdString("CHARGEMENT DE " + chemin),
                           QStringLiteral("Maillage de 12 Facettes"),
                           QString::fromUtf8("Mise a jour paramètres de visu : 100")}));
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_EQ(Piece.Nom, "cube");
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
    EXPECT_TRUE(dialogues.boites.empty());
    EXPECT_EQ(Grille_Taille, 100);

    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);
}

TEST_F(Fichier, OuvrirParLesTouchesDAcces) {
    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    dialogues.fichiers.push_back(chemin);
    // The view has the focus at start: the keys go to its surface.
    ASSERT_TRUE(F().Pic().A_Le_Focus());
    QTest::keyClick(&Surface(), Qt::Key_F, Qt::AltModifier);
    ATTEND_QUE(F().mnuFichier().isVisible());
    QTest::keyClick(&F().mnuFichier(), Qt::Key_S);
    ATTEND_EGAL(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_EQ(F().Nom_Fichier(), chemin);
    EXPECT_EQ(F().MessageLOG().Lignes().size(), 3);
}

TEST_F(Fichier, DialogueAnnuleNeChangeRien) {
    F().Affiche_Message("avant", 0);
    Ouvre("");
    EXPECT_EQ(dialogues.ouvertures.size(), 1U);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QStringLiteral("avant")});
    EXPECT_TRUE(F().Nom_Fichier().empty());
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), 0U); // Init_Piece did not run
    EXPECT_EQ(Piece.Couleur, Couleur{});
    EXPECT_TRUE(dialogues.boites.empty());
}

TEST_F(Fichier, FichierUnixDonneLaBoite) {
    const std::string chemin = Ecrit_Fichier("unix.stl", Cube(50, "\n"));
    Ouvre(chemin);
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre, "Error #0");
    EXPECT_EQ(dialogues.boites[0].Texte, "Attention Fichier Ascii UNIX");
    EXPECT_EQ(dialogues.boites[0].Icone, Icone_Boite::Erreur);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QString::fromStdString("CHARGEMENT DE " + chemin)});
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_TRUE(Piece.Nom.empty());
    // The command goes on after the reader's failure: colour set, view redrawn.
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
}

TEST_F(Fichier, FichierIntrouvableDonneUneBoiteEtLaFenetreContinue) {
    Ouvre(dossier.Chemin("absent.stl"));
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre.rfind("Error #", 0), 0U);
    EXPECT_TRUE(F().isVisible());
    EXPECT_NE(hRC, nullptr);
}

TEST_F(Fichier, SecondeOuvertureRemetLaCouleurEtGardeLesRotations) {
    Ouvre(Ecrit_Fichier("a.stl", Cube(50)));
    Piece.Couleur = Couleur{0, 0, 255};
    Rot_X = 12.5F;
    Rot_Y = -7.0F;
    Rot_Z = 3.0F;
    Num_Selection = 4;
    Ouvre(Ecrit_Fichier("b.stl", Cube(500)));
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
    EXPECT_EQ(Rot_X, 12.5F);
    EXPECT_EQ(Rot_Y, -7.0F);
    EXPECT_EQ(Rot_Z, 3.0F);
    EXPECT_EQ(Num_Selection, 4);
    EXPECT_EQ(Grille_Taille, 1200); // refitted to the second cube
    ASSERT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_TRUE(F().MessageLOG().Lignes()[0].endsWith(QStringLiteral("b.stl")));
}

TEST_F(Fichier, AfficheMessageLaisseUneSeuleLigne) {
    F().Affiche_Message("un", 1);
    F().Affiche_Message("deux", 1);
    F().Affiche_Message("", 0);
    F().Affiche_Message("trois", -5);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QStringLiteral("trois")});
    EXPECT_EQ(F().MessageLOG().Position_Impression(), F().MessageLOG().fontMetrics().lineSpacing());
}

// The clearing rule is tabled in the reader's tests on a headless panel; this is the real panel,
// whose print position and inner height in pixels must bring it into play once its lines fill it.
TEST_F(Fichier, AjouteMessageVideLePanneauPlein) {
    Panneau_Messages& log = F().MessageLOG();
    int lignes = 0;
    while (log.Position_Impression() < log.Hauteur_Interieure()) {
        Ajoute_Message(F().Fenetre(), "ligne " + std::to_string(++lignes), true);
    }
    ASSERT_GT(lignes, 2);
    EXPECT_EQ(log.Lignes().size(), lignes);
    Ajoute_Message(F().Fenetre(), "apres", true);
    EXPECT_EQ(log.Lignes(), QStringList{QStringLiteral("apres")});
}

TEST_F(Fichier, TexteNonUtf8LuEnWindows1252) {
    F().Affiche_Message("Ann\xe9"
                        "e \x80",
                        0);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QString::fromUtf8("Année €")});
    F().Affiche_Message("paramètres", 0);
    EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QString::fromUtf8("paramètres")});
}

TEST_F(Fichier, QuiterEtCaseDeFermetureLiberentLeContexte) {
    ASSERT_NE(hRC, nullptr);
    F().mnuQuiter().trigger();
    EXPECT_FALSE(F().isVisible());
    EXPECT_EQ(hRC, nullptr);

    // The close box: a close request from the window system.
    F().show();
    F().Form_Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    ASSERT_NE(hRC, nullptr);
    QCloseEvent fermeture;
    QApplication::sendEvent(F().windowHandle(), &fermeture);
    EXPECT_TRUE(fermeture.isAccepted());
    EXPECT_FALSE(F().isVisible());
    EXPECT_EQ(hRC, nullptr);
}

// While the reader runs, its progress lines let events run: an open command then is ignored and a
// close request waits for the load to return.
TEST_F(Fichier, PendantUnChargementOuvrirEstIgnoreEtFermerAttend) {
    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    dialogues.fichiers.push_back(Ecrit_Fichier("autre.stl", Cube(5)));
    bool contexte_pendant = false;
    bool visible_pendant = false;
    QTimer::singleShot(0, &F(), [&] {
        EXPECT_TRUE(F().Chargement_En_Cours());
        F().mnuCharger().trigger();
        F().close();
        contexte_pendant = hRC != nullptr;
        visible_pendant = F().isVisible();
    });
    dialogues.fichiers.push_front(chemin);
    F().mnuCharger().trigger();

    EXPECT_TRUE(contexte_pendant);
    EXPECT_TRUE(visible_pendant);
    EXPECT_EQ(dialogues.ouvertures.size(), 1U);
    EXPECT_EQ(F().Nom_Fichier(), chemin);
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_FALSE(F().Chargement_En_Cours());
    // The close request is honoured once the load has returned.
    EXPECT_FALSE(F().isVisible());
    EXPECT_EQ(hRC, nullptr);
}

// The panel paints its lines again whenever it is repainted, until it is cleared.
TEST_F(Fichier, LePanneauRepeintSesLignes) {
    Panneau_Messages& log = F().MessageLOG();
    auto encre = [&] {
        const QImage i = log.grab(log.contentsRect()).toImage();
        const QRgb fond = i.pixel(i.width() - 1, i.height() - 1);
        int n = 0;
        for (int y = 0; y < i.height(); ++y) {
            for (int x = 0; x < i.width(); ++x) {
                n += i.pixel(x, y) != fond ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(encre(), 0);
    F().Affiche_Message("Maillage de 12 Facettes", 1);
    const int une_ligne = encre();
    EXPECT_GT(une_ligne, 50);
    Ajoute_Message(F().Fenetre(), "Mise a jour paramètres de visu : 100", true);
    EXPECT_GT(encre(), une_ligne);
    log.Efface();
    EXPECT_EQ(encre(), 0);
}
