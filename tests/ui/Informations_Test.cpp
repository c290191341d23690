// "Informations sur la pièce": the item after the designed ones of "&Affichage", the window it
// opens by the mouse and by Ctrl+I, not modal, its French labels and figures after each open.

#include "tests/ui/Montage_Fenetre.h"

#include "tests/support/Fichier_Binaire.h"
#include "ui/Fenetre_Informations.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

namespace {

using L = Ligne_Information;

// Thousands are parted by a narrow no-break space in French.
const QString Milliers = QString(QChar(0x202F));

class Informations : public Montage_Fenetre {
  protected:
    QAction& Article() {
        QAction* a = F().mnuAffichage().findChild<QAction*>(QStringLiteral("mnuInformations"));
        EXPECT_NE(a, nullptr);
        return *a;
    }
    Fenetre_Informations* Fenetre() {
        return F().findChild<Fenetre_Informations*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QString Texte(L ligne) { return Fenetre()->Valeur(ligne).text(); }

    // Through the real menu: a click on "Affichage" in the menu bar, then on the item.
    void Ouvre_Par_La_Souris() {
        QMenuBar& barre = *F().menuBar();
        QTest::mouseClick(&barre, Qt::LeftButton, {},
                          barre.actionGeometry(F().mnuAffichage().menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return F().mnuAffichage().isVisible(); }));
        QTest::mouseClick(&F().mnuAffichage(), Qt::LeftButton, {},
                          F().mnuAffichage().actionGeometry(&Article()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Fenetre() != nullptr && Fenetre()->isVisible(); }));
    }
    void Ouvre_Par_Le_Clavier() {
        QTest::keyClick(&Surface(), Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Fenetre() != nullptr && Fenetre()->isVisible(); }));
    }
};

TEST_F(Informations, ArticleApresCeuxDuMenuAffichage) {
    const QList<QAction*> actions = F().mnuAffichage().actions();
    ASSERT_GE(actions.size(), 5);
    EXPECT_EQ(actions[0], &F().mnuCouleur());
    EXPECT_EQ(actions[2], &F().mnuVueTop());
    const qsizetype i = actions.indexOf(&Article());
    EXPECT_GT(i, 2);
    EXPECT_TRUE(actions[i - 1]->isSeparator());
    EXPECT_EQ(Article().text(), QString::fromUtf8("&Informations sur la pièce"));
    EXPECT_EQ(Article().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Nothing is made before it is asked for.
    EXPECT_EQ(Fenetre(), nullptr);
}

TEST_F(Informations, LaSourisOuvreLaFenetreAvecLesChiffresDuCube) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    Ouvre_Par_La_Souris();
    Fenetre_Informations& w = *Fenetre();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Informations sur la pièce"));
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const char* titres[] = {"Fichier :",
                            "Format :",
                            "Facettes :",
                            "Dimensions (X × Y × Z) :",
                            "Coin minimal :",
                            "Coin maximal :",
                            "Aire de la surface :",
                            "Volume :",
                            "Arêtes ouvertes :",
                            "Arêtes non manifold :",
                            "Arêtes mal orientées :",
                            "Facettes dégénérées :",
                            "Normales discordantes :"};
    for (std::size_t i = 0; i < Nb_Lignes_Information; ++i) {
        EXPECT_EQ(w.Titre(static_cast<L>(i)).text(), QString::fromUtf8(titres[i]));
    }
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("cube.stl"));
    EXPECT_EQ(w.Valeur(L::Fichier).toolTip(), QString::fromStdString(dossier.Chemin("cube.stl")));
    EXPECT_EQ(Texte(L::Format), QStringLiteral("ASCII"));
    EXPECT_EQ(Texte(L::Facettes), QStringLiteral("12"));
    EXPECT_EQ(Texte(L::Dimensions), QString::fromUtf8("100 × 100 × 100"));
    EXPECT_EQ(Texte(L::Coin_Min), QStringLiteral("(-50 ; -50 ; -50)"));
    EXPECT_EQ(Texte(L::Coin_Max), QStringLiteral("(50 ; 50 ; 50)"));
    EXPECT_EQ(Texte(L::Aire), "60" + Milliers + "000");
    EXPECT_EQ(Texte(L::Volume), "1" + Milliers + "000" + Milliers + "000");
    for (const L ligne : {L::Aretes_Ouvertes, L::Aretes_Non_Manifold, L::Aretes_Mal_Orientees,
                          L::Facettes_Degenerees, L::Normales_Discordantes}) {
        EXPECT_EQ(Texte(ligne), QStringLiteral("0"));
    }
    // The main window still takes its commands.
    Ouvre(Ecrit_Fichier("petit.stl", Cube(0.75)));
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
}

TEST_F(Informations, ChaqueOuvertureMetLaFenetreAJour) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    Ouvre_Par_Le_Clavier();

    // Decimal commas: the cube of side 1.5.
    Ouvre(Ecrit_Fichier("petit.stl", Cube(0.75)));
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("petit.stl"));
    EXPECT_EQ(Texte(L::Dimensions), QString::fromUtf8("1,5 × 1,5 × 1,5"));
    EXPECT_EQ(Texte(L::Coin_Min), QStringLiteral("(-0,75 ; -0,75 ; -0,75)"));
    EXPECT_EQ(Texte(L::Aire), QStringLiteral("13,5"));
    EXPECT_EQ(Texte(L::Volume), QStringLiteral("3,375"));

    // A binary box without its lid, one facet's normal reversed and a flat facet more.
    Fichier_Binaire boite;
    boite.Entete = "boite";
    const float m = -1, p = 1;
    const Facette_Binaire fond[] = {
        {{0, 0, -1}, {{{m, m, m}, {m, p, m}, {p, p, m}}}}, {{0, 0, -1}, {{{m, m, m}, {p, p, m}, {p, m, m}}}},
        {{0, -1, 0}, {{{m, m, m}, {p, m, m}, {p, m, p}}}}, {{0, -1, 0}, {{{m, m, m}, {p, m, p}, {m, m, p}}}},
        {{0, 1, 0}, {{{m, p, m}, {m, p, p}, {p, p, p}}}},  {{0, 1, 0}, {{{m, p, m}, {p, p, p}, {p, p, m}}}},
        {{-1, 0, 0}, {{{m, m, m}, {m, m, p}, {m, p, p}}}}, {{-1, 0, 0}, {{{m, m, m}, {m, p, p}, {m, p, m}}}},
        {{1, 0, 0}, {{{p, m, m}, {p, p, m}, {p, p, p}}}},  {{-1, 0, 0}, {{{p, m, m}, {p, p, p}, {p, m, p}}}},
        {{0, 0, 1}, {{{m, m, p}, {0, m, p}, {p, m, p}}}},
    };
    boite.Facettes.assign(std::begin(fond), std::end(fond));
    Ouvre(dossier.Ecrit("boite.stl", boite.Octets()));
    ASSERT_TRUE(dialogues.boites.empty());
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("boite.stl"));
    EXPECT_EQ(Texte(L::Format), QStringLiteral("binaire"));
    EXPECT_EQ(Texte(L::Facettes), QStringLiteral("11"));
    EXPECT_EQ(Texte(L::Aire), QStringLiteral("20"));
    EXPECT_EQ(Texte(L::Volume),
              QString::fromUtf8("non calculé : le maillage n'est pas fermé (arêtes ouvertes)"));
    // The lid's square has three open sides; the fourth is the flat facet's long edge, run the same
    // way as by the side's facet, and its two halves are open.
    EXPECT_EQ(Texte(L::Aretes_Ouvertes), QStringLiteral("5"));
    EXPECT_EQ(Texte(L::Aretes_Mal_Orientees), QStringLiteral("1"));
    EXPECT_EQ(Texte(L::Aretes_Non_Manifold), QStringLiteral("0"));
    EXPECT_EQ(Texte(L::Facettes_Degenerees), QStringLiteral("1"));
    EXPECT_EQ(Texte(L::Normales_Discordantes), QStringLiteral("1"));
}

TEST_F(Informations, FermeeElleMontreAuRetourLaPieceDuMoment) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    Ouvre_Par_Le_Clavier();
    Fenetre_Informations* w = Fenetre();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }));
    F().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F()));

    Ouvre(Ecrit_Fichier("petit.stl", Cube(0.75)));
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("cube.stl")); // closed: left as it was
    Ouvre_Par_Le_Clavier();
    EXPECT_EQ(Fenetre(), w);
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("petit.stl"));
    EXPECT_EQ(Texte(L::Aire), QStringLiteral("13,5"));
    // A cancelled dialog leaves the part and its name.
    Ouvre("");
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("petit.stl"));
}

// The same file opened again after it changed, as a reload does, shows its new content; a load
// that fails shows the file it tried and what it left.
TEST_F(Informations, LeMemeFichierRouvertPuisUnEchec) {
    const std::string chemin = Ecrit_Fichier("piece.stl", Cube(50));
    Ouvre(chemin);
    Ouvre_Par_Le_Clavier();
    EXPECT_EQ(Texte(L::Aire), "60" + Milliers + "000");
    Ecrit_Fichier("piece.stl", Cube(0.75));
    Ouvre(chemin);
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("piece.stl"));
    EXPECT_EQ(Texte(L::Aire), QStringLiteral("13,5"));
    EXPECT_EQ(Texte(L::Volume), QStringLiteral("3,375"));

    // LF line ends are refused with the box: no facet loaded.
    Ouvre(Ecrit_Fichier("unix.stl", Cube(0.75, "\n")));
    EXPECT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("unix.stl"));
    EXPECT_EQ(Texte(L::Format), QStringLiteral("ASCII"));
    EXPECT_EQ(Texte(L::Facettes), QStringLiteral("0"));
    EXPECT_EQ(Texte(L::Aire), QStringLiteral("0"));
    EXPECT_EQ(Texte(L::Volume), QString::fromUtf8("non calculé : aucune facette"));
}

TEST_F(Informations, AvantToutFichier) {
    Ouvre_Par_Le_Clavier();
    EXPECT_EQ(Texte(L::Fichier), QStringLiteral("aucun"));
    EXPECT_EQ(Texte(L::Facettes), QStringLiteral("0"));
    EXPECT_EQ(Texte(L::Dimensions), QString::fromUtf8("—"));
    EXPECT_EQ(Texte(L::Volume), QString::fromUtf8("non calculé : aucune facette"));
}

} // namespace
