// "Fichiers récents": the last files opened, by the dialog, the command line or a drop, kept from
// one run to the next, chosen again from the submenu by the keyboard; a missing one is reported as
// its open reports it and leaves the list; "Effacer la liste".

#include "tests/ui/Montage_Fichier_Extra.h"

#include "tests/support/Attente.h"

#include "ui/Fichiers_Recents.h"
#include "ui/Panneau_Messages.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

namespace {

class Fichiers_Recents : public Montage_Fichier_Extra {
  protected:
    QMenu& Sous_Menu() {
        auto* menu = fenetre->findChild<QMenu*>(QStringLiteral("mnuRecents"));
        if (menu == nullptr) {
            throw std::runtime_error("no submenu mnuRecents");
        }
        return *menu;
    }

    // The submenu's texts as it shows them, opened from the menu bar by its access letters.
    QStringList Textes_Montres() {
        Ouvre_Sous_Menu();
        QStringList textes;
        for (const QAction* a : Sous_Menu().actions()) {
            textes.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        Ferme_Menus();
        return textes;
    }

    // Alt+F, then the access letter of "Fichiers ré&cents".
    void Ouvre_Sous_Menu() {
        Touche(Qt::Key_F, Qt::AltModifier);
        ATTEND_QUE(F().mnuFichier().isVisible());
        QTest::keyClick(&F().mnuFichier(), Qt::Key_C);
        ATTEND_QUE(Sous_Menu().isVisible());
    }

    void Ferme_Menus() {
        for (QMenu* m : {&Sous_Menu(), &F().mnuFichier()}) {
            if (m->isVisible()) {
                QTest::keyClick(m, Qt::Key_Escape);
            }
        }
        ATTEND_QUE(!F().mnuFichier().isVisible());
        F().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&F()));
    }

    static QString Entree(int n, const std::string& chemin) {
        return QStringLiteral("&%1 %2").arg(n).arg(QString::fromStdString(chemin));
    }

    // A file manager's drop of `chemin` on the view.
    void Depose(const std::string& chemin) {
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(QString::fromStdString(chemin))});
        const QPoint centre(Surface().width() / 2, Surface().height() / 2);
        QDragEnterEvent entree(centre, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&Surface(), &entree);
        QDropEvent depot(centre, Qt::CopyAction, &donnees, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&Surface(), &depot);
        const std::size_t n = lectures.size();
        ATTEND_QUE(lectures.size() > n);
    }
};

TEST_F(Fichiers_Recents, DialogueLigneDeCommandeEtDepotRetenusDUneExecutionALAutre) {
    EXPECT_EQ(Textes_Montres(), QStringList({QString::fromUtf8("Aucun fichier récent"), QStringLiteral("-"),
                                             QStringLiteral("&Effacer la liste")}));
    const std::string a = Ecrit_Fichier("a.stl", Cube(50));
    const std::string b = Ecrit_Fichier("b & c.stl", Cube(60));
    const std::string c = Ecrit_Fichier("c.stl", Cube(70));
    Ouvre(a);
    Depose(b);
    // The command line of the next run, given a path relative to the folder it starts in.
    const std::filesystem::path ici = std::filesystem::current_path();
    std::filesystem::current_path(dossier.Chemin());
    Relance("c.stl");
    std::filesystem::current_path(ici);
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);

    EXPECT_EQ(Lit_Fichiers_Recents(), (std::vector<std::string>{c, b, a}));
    EXPECT_EQ(Textes_Montres(),
              QStringList({Entree(1, c), QStringLiteral("&2 ") + QString::fromStdString(b).replace("&", "&&"),
                           Entree(3, a), QStringLiteral("-"), QStringLiteral("&Effacer la liste")}));

    // Chosen by its number from the keyboard, the last one opens as the dialog would open it.
    lectures.clear();
    Ouvre_Sous_Menu();
    QTest::keyClick(&Sous_Menu(), Qt::Key_3);
    ATTEND_QUE(!lectures.empty());
    EXPECT_EQ(lectures[0].Nom, a);
    EXPECT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_EQ(Enc_Max.X, 50);
    EXPECT_EQ(Lit_Fichiers_Recents(), (std::vector<std::string>{a, c, b}));
}

TEST_F(Fichiers_Recents, HuitAuPlusSansDoublon) {
    std::vector<std::string> chemins;
    for (int i = 0; i < 10; ++i) {
        chemins.push_back(Ecrit_Fichier("p" + std::to_string(i) + ".stl", Cube(10 + i)));
        Ouvre(chemins.back());
    }
    Ouvre(chemins[5]);
    const std::vector<std::string> attendus = {chemins[5], chemins[9], chemins[8], chemins[7],
                                               chemins[6], chemins[4], chemins[3], chemins[2]};
    EXPECT_EQ(Lit_Fichiers_Recents(), attendus);
    EXPECT_EQ(Textes_Montres().size(), 8 + 2);
}

TEST_F(Fichiers_Recents, FichierDisparuSignaleCommeUneOuverturePuisRetire) {
    const std::string a = Ecrit_Fichier("a.stl", Cube(50));
    const std::string b = Ecrit_Fichier("b.stl", Cube(60));
    Ouvre(a);
    Ouvre(b);
    std::filesystem::remove(a);

    // What an open of the missing file shows.
    std::size_t boites = dialogues.boites.size();
    Ouvre(a);
    ASSERT_EQ(dialogues.boites.size(), boites + 1);
    const Dialogues_Test::Boite attendue = dialogues.boites.back();
    const QStringList lignes = F().MessageLOG().Lignes();
    EXPECT_EQ(Lit_Fichiers_Recents(), std::vector<std::string>{b});

    // Back in the list, then gone when chosen from it.
    ::Ecrit_Fichier(a, Cube(50));
    Ouvre(a);
    Ouvre(b);
    std::filesystem::remove(a);
    ASSERT_EQ(Lit_Fichiers_Recents(), (std::vector<std::string>{b, a}));
    boites = dialogues.boites.size();
    Ouvre_Sous_Menu();
    QTest::keyClick(&Sous_Menu(), Qt::Key_2);
    ATTEND_QUE(dialogues.boites.size() > boites);
    EXPECT_EQ(dialogues.boites.back().Titre, attendue.Titre);
    EXPECT_EQ(dialogues.boites.back().Texte, attendue.Texte);
    EXPECT_EQ(F().MessageLOG().Lignes(), lignes);
    EXPECT_EQ(Lit_Fichiers_Recents(), std::vector<std::string>{b});
    EXPECT_EQ(Textes_Montres(),
              QStringList({Entree(1, b), QStringLiteral("-"), QStringLiteral("&Effacer la liste")}));
}

TEST_F(Fichiers_Recents, EffacerLaListe) {
    Ouvre(Ecrit_Fichier("a.stl", Cube(50)));
    Ouvre(Ecrit_Fichier("b.stl", Cube(50)));
    Ouvre_Sous_Menu();
    QTest::keyClick(&Sous_Menu(), Qt::Key_E);
    ATTEND_QUE(!Sous_Menu().isVisible());
    EXPECT_TRUE(Lit_Fichiers_Recents().empty());
    Relance();
    EXPECT_EQ(Textes_Montres(), QStringList({QString::fromUtf8("Aucun fichier récent"), QStringLiteral("-"),
                                             QStringLiteral("&Effacer la liste")}));
}

} // namespace
