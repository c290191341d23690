// Reading LF-only files from the window: the item at the end of the "&Fichier" menu, kept across
// runs, the refusal's box while it is off and the same load as with CR LF ends while it is on.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"

#include "ui/Dialogues_Qt.h"
#include "ui/Panneau_Messages.h"
#include "ui/Preferences.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

const char* const Texte_Item = "Accepter les fins de ligne Unix";
const char* const Complement =
    "Les lignes de ce fichier finissent par LF seul. Pour le lire, cochez « Accepter "
    "les fins de ligne Unix » dans le menu Fichier, puis ouvrez-le de nouveau.";

QAction* Item(FrmVisu& f) {
    for (QAction* a : f.mnuFichier().actions()) {
        if (a->text() == QString::fromUtf8(Texte_Item)) {
            return a;
        }
    }
    return nullptr;
}

// What a load leaves for the user to see.
struct Vu {
    QStringList lignes;
    double facettes;
    std::string nom;
    std::vector<Point3D> sommets;
    std::size_t boites;
};

} // namespace

class Fins_Unix : public Montage_Fenetre {
  protected:
    void SetUp() override {
        Retire_Preference(QStringLiteral("Fichier/Fins_Unix"));
        Montage_Fenetre::SetUp();
    }
    void TearDown() override {
        Montage_Fenetre::TearDown();
        Retire_Preference(QStringLiteral("Fichier/Fins_Unix"));
    }

    // Opens `contenu` written as `nom` through the menu.
    Vu Ouvre_Contenu(const std::string& nom, const std::string& contenu) {
        const std::size_t avant = dialogues.boites.size();
        Ouvre(Ecrit_Fichier(nom, contenu));
        const auto& s = Piece.Geometrie.Sommets;
        return Vu{F().MessageLOG().Lignes(), Piece.Geometrie.Nb_Facettes, Piece.Nom,
                  std::vector<Point3D>(s.Donnees(), s.Donnees() + s.Taille()),
                  dialogues.boites.size() - avant};
    }

    // Checks or unchecks the item through the menu, as a user does: the menu opened, the item clicked.
    void Clique_Item() {
        QMenu& menu = F().mnuFichier();
        menu.popup(F().mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        const QRect place = menu.actionGeometry(Item(F()));
        ASSERT_TRUE(place.isValid());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, place.center());
        ATTEND_QUE(!menu.isVisible());
    }
};

TEST_F(Fins_Unix, LItemVientApresLesItemsDuMenuEtEstDecoche) {
    const QList<QAction*> actions = F().mnuFichier().actions();
    ASSERT_GE(actions.size(), 5);
    EXPECT_EQ(actions[0], &F().mnuCharger());
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Ouvrir &STL Ascii"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], &F().mnuQuiter());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&Quiter"));
    QAction* item = Item(F());
    ASSERT_NE(item, nullptr);
    EXPECT_GT(actions.indexOf(item), 2);
    EXPECT_TRUE(actions[actions.indexOf(item) - 1]->isSeparator());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->shortcut().isEmpty());
}

TEST_F(Fins_Unix, DecocheLeFichierUnixEstRefuseEtLaBoiteDitOuCocher) {
    const Vu vu = Ouvre_Contenu("unix.stl", Cube(50, "\n"));
    ASSERT_EQ(vu.boites, 1U);
    const Dialogues_Test::Boite& b = dialogues.boites.back();
    EXPECT_EQ(b.Titre, "Error #0");
    EXPECT_EQ(b.Texte, "Attention Fichier Ascii UNIX");
    EXPECT_EQ(b.Complement, Complement);
    EXPECT_EQ(b.Icone, Icone_Boite::Erreur);
    EXPECT_EQ(vu.lignes.size(), 1);
    EXPECT_EQ(vu.facettes, 0.0);
    EXPECT_EQ(vu.nom, "");
    // Other failures say nothing more.
    Ouvre(dossier.Chemin("absent.stl"));
    ASSERT_EQ(dialogues.boites.size(), 2U);
    EXPECT_EQ(dialogues.boites.back().Complement, "");
}

TEST_F(Fins_Unix, CocheLeFichierUnixSeLitCommeAvecCRLF) {
    const Vu crlf = Ouvre_Contenu("cube.stl", Cube(50));
    ASSERT_EQ(crlf.boites, 0U);
    ASSERT_EQ(crlf.facettes, 12.0);

    Clique_Item();
    ASSERT_TRUE(Item(F())->isChecked());
    EXPECT_EQ(Lit_Preference(QStringLiteral("Fichier/Fins_Unix")).toBool(), true);

    // Written at the same path, so that the progress lines are the same too.
    const Vu lf = Ouvre_Contenu("cube.stl", Cube(50, "\n"));
    EXPECT_EQ(lf.boites, 0U);
    EXPECT_EQ(lf.lignes, crlf.lignes);
    EXPECT_EQ(lf.facettes, crlf.facettes);
    EXPECT_EQ(lf.nom, crlf.nom);
    EXPECT_EQ(lf.sommets, crlf.sommets);
    EXPECT_EQ(F().windowTitle(), QStringLiteral("cube.stl - Nubrik OpenGL By Ostrel"));
    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);

    // CR LF files read as before, and a header holding "facet normal" is still refused, with no
    // word about the item since it is checked.
    EXPECT_EQ(Ouvre_Contenu("cube.stl", Cube(50)).facettes, 12.0);
    const Vu refus = Ouvre_Contenu("un.stl", "solid facet normal 0 0 1\nouter loop\n");
    ASSERT_EQ(refus.boites, 1U);
    EXPECT_EQ(dialogues.boites.back().Texte, "Attention Fichier Ascii UNIX");
    EXPECT_EQ(dialogues.boites.back().Complement, "");

    // Unchecked again: refused again.
    Clique_Item();
    EXPECT_FALSE(Item(F())->isChecked());
    EXPECT_EQ(Ouvre_Contenu("cube.stl", Cube(50, "\n")).facettes, 0.0);
    EXPECT_EQ(dialogues.boites.back().Texte, "Attention Fichier Ascii UNIX");
}

TEST_F(Fins_Unix, LeChoixEstGardeDUneFenetreALAutre) {
    Clique_Item();
    ASSERT_TRUE(Item(F())->isChecked());
    // The viewer run again: a new window, the same settings store.
    fenetre.reset();
    EXPECT_EQ(hRC, nullptr);
    fenetre = std::make_unique<FrmVisu>();
    fenetre->Form_Load();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_NE(Item(F()), nullptr);
    EXPECT_TRUE(Item(F())->isChecked());
    EXPECT_EQ(Ouvre_Contenu("cube.stl", Cube(50, "\n")).facettes, 12.0);
}

// The real box: the text as it always reads, the item named in the box's informative text.
TEST(Fins_Unix_Boite, LeComplementSousLeTexte) {
    QString texte, complement, titre;
    int boutons = 0;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            b != nullptr && b->isVisible()) {
            minuterie.stop();
            titre = b->windowTitle();
            texte = b->text();
            complement = b->informativeText();
            boutons = static_cast<int>(b->buttons().size());
            b->button(QMessageBox::Ok)->click();
        }
    });
    minuterie.start(10);
    Dialogues_Qt dialogues;
    dialogues.Boite_Message_Complement("Error #0", "Attention Fichier Ascii UNIX", Complement,
                                       Icone_Boite::Erreur);
    EXPECT_EQ(titre, QStringLiteral("Error #0"));
    EXPECT_EQ(texte, QStringLiteral("Attention Fichier Ascii UNIX"));
    EXPECT_EQ(complement, QString::fromUtf8(Complement));
    EXPECT_EQ(boutons, 1);
}
