// The added keys: Ctrl+O and Ctrl+Q beside the designed access letters, F5, Page Up, Page Down and
// Ctrl+S. Each key press still goes through the window's key preview first (the redraw any key
// gives), and a focused control that uses a key keeps it.

#include "tests/ui/Montage_Fichier_Extra.h"

#include "tests/support/Attente.h"

#include <QLineEdit>

namespace {

using Raccourcis = Montage_Fichier_Extra;

TEST_F(Raccourcis, LeMenuMontreLesTouchesAjoutees) {
    EXPECT_EQ(Action("mnuRecharger").shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Action("mnuEnregistrerImage").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(Action("mnuRechargerAuto").isCheckable());
    // In order right after the designed items, with their texts and access letters.
    QStringList textes;
    for (const QAction* a : F().mnuFichier().actions()) {
        textes.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(textes.mid(0, 13),
              QStringList({QStringLiteral("Ouvrir &STL Ascii"), QStringLiteral("-"),
                           QStringLiteral("&Quiter"), QStringLiteral("-"), QStringLiteral("&Recharger"),
                           QStringLiteral("Recharger a&utomatiquement"),
                           QString::fromUtf8("Fichiers ré&cents"), QStringLiteral("-"),
                           QString::fromUtf8("Fichier &précédent"), QStringLiteral("Fichier sui&vant"),
                           QStringLiteral("-"), QStringLiteral("Enregistrer l'&image..."),
                           QStringLiteral("Enregistrer en STL &ASCII...")}));
}

TEST_F(Raccourcis, CtrlOOuvreApresLeRedessinDeLaTouche) {
    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    dialogues.fichiers.push_back(chemin);
    // The first frame after the key is the preview's, with nothing loaded yet.
    int frame_preview = -1;
    QObject::connect(&F(), &FrmVisu::fichier_lu, &F(), [&] { frame_preview = images; });
    const int avant = images;
    Touche(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogues.ouvertures.size(), 1U);
    EXPECT_EQ(dialogues.ouvertures[0].Titre, "Ouvrir Fichier STL ASCII");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_GE(frame_preview, avant + 2); // the preview's redraw, then the open's
    // With a text box focused too: it does not use Ctrl+O.
    F().Light(0).setFocus(Qt::TabFocusReason);
    ATTEND_QUE(F().Light(0).hasFocus() && QGuiApplication::focusWindow() == F().windowHandle());
    const QString texte = F().Light(0).text();
    Touche(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogues.ouvertures.size(), 2U);
    EXPECT_EQ(F().Light(0).text(), texte);
}

TEST_F(Raccourcis, CtrlQQuitte) {
    ASSERT_NE(hRC, nullptr);
    Touche(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(F().isVisible());
    EXPECT_EQ(hRC, nullptr);
}

TEST_F(Raccourcis, LesFlechesRestentAuxDeplacements) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    lectures.clear();
    const float h = Trans_H;
    Touche(Qt::Key_Right);
    Touche(Qt::Key_F5);
    EXPECT_EQ(lectures.size(), 1U);
    EXPECT_EQ(Trans_H, h + 1); // the box unchanged, the pan kept
}

// From the menu by its access letters: Alt+F, R.
TEST_F(Raccourcis, LettreDAccesDeRecharger) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    lectures.clear();
    Touche(Qt::Key_F, Qt::AltModifier);
    ATTEND_QUE(F().mnuFichier().isVisible());
    QTest::keyClick(&F().mnuFichier(), Qt::Key_R);
    ATTEND_QUE(!lectures.empty());
    EXPECT_EQ(lectures.size(), 1U);
}

} // namespace
