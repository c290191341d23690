// "Fichier précédent" and "Fichier suivant" (Page Up, Page Down): the STL files of the current
// file's folder in natural order, wrapping, whatever else the folder holds.

#include "tests/ui/Montage_Fichier_Extra.h"

#include "tests/support/Attente.h"

#include "ui/Fichier_Voisin.h"
#include "ui/Panneau_Messages.h"

#include <QScrollBar>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Ordre_Naturel, NombresEnValeurLettresSansCasse) {
    struct Cas {
        const char* Avant;
        const char* Apres;
    };
    for (const Cas& c : {Cas{"part2.stl", "part10.stl"}, Cas{"a9b.stl", "a10b.stl"},
                         Cas{"piece.stl", "Pieces.stl"}, Cas{"Abc.stl", "abd.stl"}, Cas{"x1.stl", "x02.stl"},
                         Cas{"v1.9.stl", "v1.10.stl"}, Cas{"A.stl", "a.stl"}}) {
        EXPECT_TRUE(Avant_Naturel(c.Avant, c.Apres)) << c.Avant << " < " << c.Apres;
        EXPECT_FALSE(Avant_Naturel(c.Apres, c.Avant)) << c.Apres << " > " << c.Avant;
    }
    EXPECT_FALSE(Avant_Naturel("a.stl", "a.stl"));
}

class Fichiers_Voisins : public Montage_Fichier_Extra {
  protected:
    void SetUp() override {
        Montage_Fichier_Extra::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Each STL file a cube of its own size, to tell which one is shown.
        for (const auto& [nom, a] : std::vector<std::pair<std::string, int>>{
                 {"part10.stl", 10}, {"part2.stl", 2}, {"Part3.STL", 3}, {"part1.stl", 1}, {"zz.Stl", 26}}) {
            Ecrit_Fichier(nom, Cube(a));
        }
        Ecrit_Fichier("notes.txt", "pas un STL");
        Ecrit_Fichier("part4.stl.bak", Cube(4));
        Ecrit_Fichier("part5.stlx", Cube(5));
        std::filesystem::create_directory(dossier.Chemin() / "dossier.stl");
        std::filesystem::create_symlink(dossier.Chemin() / "absent", dossier.Chemin() / "lien.stl");
    }

    // The size of the cube shown.
    static int Montre() { return static_cast<int>(Enc_Max.X); }
};

TEST_F(Fichiers_Voisins, PageBasEtPageHautDansLOrdreNaturelEnBouclant) {
    EXPECT_EQ(Fichiers_STL(dossier.Chemin().string()),
              (std::vector<std::string>{"part1.stl", "part2.stl", "Part3.STL", "part10.stl", "zz.Stl"}));
    EXPECT_EQ(Action("mnuPrecedent").shortcut(), QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(Action("mnuSuivant").shortcut(), QKeySequence(Qt::Key_PageDown));

    Ouvre(dossier.Chemin("part1.stl"));
    std::vector<int> vus;
    for (int i = 0; i < 5; ++i) {
        Touche(Qt::Key_PageDown);
        vus.push_back(Montre());
    }
    EXPECT_EQ(vus, (std::vector<int>{2, 3, 10, 26, 1}));
    vus.clear();
    for (int i = 0; i < 3; ++i) {
        Touche(Qt::Key_PageUp);
        vus.push_back(Montre());
    }
    EXPECT_EQ(vus, (std::vector<int>{26, 10, 3}));
    // Each one read through the open command, its three lines and no box.
    EXPECT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_EQ(lectures.back().Nom, dossier.Chemin("Part3.STL"));
    EXPECT_TRUE(dialogues.boites.empty());
}

TEST_F(Fichiers_Voisins, LeFichierCourantDisparuGardeSaPlace) {
    Ouvre(dossier.Chemin("part2.stl"));
    std::filesystem::remove(dossier.Chemin("part2.stl"));
    Touche(Qt::Key_PageDown);
    EXPECT_EQ(Montre(), 3);
    Ouvre(dossier.Chemin("part2.stl")); // the missing file, reported
    Touche(Qt::Key_PageUp);
    EXPECT_EQ(Montre(), 1);
}

TEST_F(Fichiers_Voisins, SeulDansSonDossierRienNeChange) {
    const Dossier_Temporaire seul;
    const std::string chemin = seul.Ecrit("seul.stl", Cube(7));
    seul.Ecrit("autre.txt", "texte");
    Ouvre(chemin);
    lectures.clear();
    Touche(Qt::Key_PageDown);
    Touche(Qt::Key_PageUp);
    EXPECT_TRUE(lectures.empty());
    EXPECT_EQ(Montre(), 7);
}

// A scroll bar with the focus keeps Page Up and Page Down for itself, as it did: the bar steps,
// the file stays.
TEST_F(Fichiers_Voisins, UneBarreQuiALeFocusGardeSesTouches) {
    Ouvre(dossier.Chemin("part1.stl"));
    QScrollBar& barre = F().HScroll(0);
    barre.setFocus(Qt::TabFocusReason);
    // The keyboard's focus leaves the view's surface, a window of its own, for the window's.
    ATTEND_QUE(barre.hasFocus() && QGuiApplication::focusWindow() == F().windowHandle());
    const int valeur = barre.value();
    lectures.clear();
    Touche(Qt::Key_PageDown);
    Touche(Qt::Key_PageDown);
    EXPECT_EQ(std::abs(barre.value() - valeur), 2 * barre.pageStep());
    EXPECT_TRUE(lectures.empty());
    EXPECT_EQ(Montre(), 1);
}

} // namespace
