// Files dropped on the window, delivered as Qt's platform layer delivers a drop from a file
// manager: drag enter, drag move and drop sent to the window that is under the pointer, the view's
// own GL surface or the window's surface over the widgets. And the folder the open dialog starts in.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"

#include "ui/Depot_Fichier.h"
#include "ui/Panneau_Messages.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <filesystem>

namespace {

struct Issue_Depot {
    bool Entree_Acceptee = false;
    bool Depot_Accepte = false;
    Qt::DropAction Action = Qt::IgnoreAction;
};

// As QGuiApplication does for a platform drag: the enter, then a move with the action the enter
// accepted, then the drop if it was let in, a leave otherwise.
Issue_Depot Depose(QWindow& cible, QPoint position, const QMimeData& donnees,
                   Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    Issue_Depot issue;
    QDragEnterEvent entree(position, actions, &donnees, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&cible, &entree);
    issue.Entree_Acceptee = entree.isAccepted() && entree.dropAction() != Qt::IgnoreAction;
    if (!issue.Entree_Acceptee) {
        QDragLeaveEvent sortie;
        QGuiApplication::sendEvent(&cible, &sortie);
        return issue;
    }
    QDragMoveEvent mouvement(position, actions, &donnees, Qt::LeftButton, Qt::NoModifier);
    mouvement.setDropAction(entree.dropAction());
    QGuiApplication::sendEvent(&cible, &mouvement);
    QDropEvent depot(position, actions, &donnees, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&cible, &depot);
    issue.Depot_Accepte = depot.isAccepted();
    issue.Action = depot.dropAction();
    return issue;
}

QMimeData* Fichiers(const QStringList& chemins) {
    auto* donnees = new QMimeData;
    QList<QUrl> urls;
    for (const QString& c : chemins) {
        urls.append(QUrl::fromLocalFile(c));
    }
    donnees->setUrls(urls);
    return donnees;
}

class Depot : public Montage_Fenetre {
  protected:
    // The view's GL surface, a window of its own, and a point inside it.
    Issue_Depot Sur_La_Vue(const QMimeData& donnees,
                           Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        return Depose(Surface(), QPoint(100, 100), donnees, actions);
    }
    // The window's surface at a point over the bottom panel's widgets (the light's text boxes).
    Issue_Depot Sur_Les_Controles(const QMimeData& donnees) {
        const QPoint boite = F().Light(0).mapTo(&F(), QPoint(5, 5));
        return Depose(*F().windowHandle(), boite, donnees);
    }
    QString Cube_Dans(const QString& nom) {
        return QString::fromStdString(Ecrit_Fichier(nom.toStdString(), Cube(50)));
    }
};

} // namespace

TEST_F(Depot, UnFichierStlSurLaVueEstOuvertEnCopie) {
    const QString chemin = Cube_Dans(QStringLiteral("cube.stl"));
    std::unique_ptr<QMimeData> donnees(Fichiers({chemin}));
    // A file manager proposing a move must not be told the file was moved: it would delete it.
    const Issue_Depot issue = Sur_La_Vue(*donnees, Qt::MoveAction | Qt::CopyAction);
    EXPECT_TRUE(issue.Depot_Accepte);
    EXPECT_EQ(issue.Action, Qt::CopyAction);
    ATTEND_EGAL(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_EQ(F().Nom_Fichier(), chemin.toStdString());
    EXPECT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_EQ(F().MessageLOG().Lignes()[0], QStringLiteral("CHARGEMENT DE ") + chemin);
    EXPECT_EQ(Piece.Couleur, (Couleur{200, 100, 0}));
    EXPECT_TRUE(dialogues.ouvertures.empty());
    EXPECT_TRUE(dialogues.boites.empty());
    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);
    EXPECT_TRUE(QFile::exists(chemin));
}

TEST_F(Depot, UnFichierEnMajusculesSurLesControlesEstOuvert) {
    const QString chemin = Cube_Dans(QStringLiteral("PIECE.STL"));
    std::unique_ptr<QMimeData> donnees(Fichiers({chemin}));
    const Issue_Depot issue = Sur_Les_Controles(*donnees);
    EXPECT_TRUE(issue.Depot_Accepte);
    ATTEND_EGAL(Piece.Geometrie.Nb_Facettes, 12.0);
    EXPECT_EQ(F().Nom_Fichier(), chemin.toStdString());
    // The text box under the pointer did not take the path as its text.
    EXPECT_EQ(F().Light(0).text(), QStringLiteral("650"));
}

TEST_F(Depot, DeuxFichiersOuUnTexteSontRefusesAvecUnMessage) {
    const QString a = Cube_Dans(QStringLiteral("a.stl"));
    const QString b = Cube_Dans(QStringLiteral("b.stl"));
    const QString notes = QString::fromStdString(Ecrit_Fichier("notes.txt", "rien"));
    const struct {
        const char* Nom;
        QStringList Chemins;
        const char* Message;
    } cas[] = {
        {"deux fichiers", {a, b}, "Un seul fichier à la fois : 2 fichiers déposés"},
        {"un texte", {notes}, "Pas un fichier STL (*.stl) : notes.txt"},
    };
    for (const auto& c : cas) {
        F().Affiche_Message("avant", 0);
        std::unique_ptr<QMimeData> donnees(Fichiers(c.Chemins));
        for (const bool sur_la_vue : {true, false}) {
            const Issue_Depot issue = sur_la_vue ? Sur_La_Vue(*donnees) : Sur_Les_Controles(*donnees);
            EXPECT_TRUE(issue.Entree_Acceptee) << c.Nom;
            EXPECT_FALSE(issue.Depot_Accepte) << c.Nom;
            EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QString::fromUtf8(c.Message)}) << c.Nom;
        }
    }
    Attend_Calme();
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_TRUE(F().Nom_Fichier().empty());
    EXPECT_TRUE(dialogues.boites.empty());
}

// While a load runs its progress lines let events run: a drop then is refused without a word and
// the load goes on alone.
TEST_F(Depot, PendantUnChargementLeDepotEstIgnore) {
    const std::string chemin = Ecrit_Fichier("cube.stl", Cube(50));
    std::unique_ptr<QMimeData> autre(Fichiers({Cube_Dans(QStringLiteral("autre.stl"))}));
    Issue_Depot pendant;
    QTimer::singleShot(0, &F(), [&] {
        EXPECT_TRUE(F().Chargement_En_Cours());
        pendant = Sur_La_Vue(*autre);
    });
    Ouvre(chemin);
    Attend_Calme();
    EXPECT_FALSE(pendant.Entree_Acceptee);
    EXPECT_EQ(F().Nom_Fichier(), chemin);
    ASSERT_EQ(F().MessageLOG().Lignes().size(), 3);
    EXPECT_EQ(F().MessageLOG().Lignes()[0], QString::fromStdString("CHARGEMENT DE " + chemin));
    // Once the load has returned, the same drop is taken.
    EXPECT_TRUE(Sur_La_Vue(*autre).Depot_Accepte);
    ATTEND_QUE(F().Nom_Fichier().ends_with("autre.stl"));
}

// The open dialog starts in the folder of the last file opened, whichever way it was opened.
TEST_F(Depot, LeDialogueCommenceDansLeDossierDuDernierFichier) {
    ASSERT_TRUE(std::filesystem::create_directory(dossier.Chemin("un")));
    ASSERT_TRUE(std::filesystem::create_directory(dossier.Chemin("deux é")));
    Ouvre(Ecrit_Fichier("un/a.stl", Cube(50)));
    Ouvre("");
    Ouvre("");
    std::unique_ptr<QMimeData> donnees(Fichiers({Cube_Dans(QString::fromUtf8("deux é/b.stl"))}));
    ASSERT_TRUE(Sur_La_Vue(*donnees).Depot_Accepte);
    ATTEND_QUE(F().Nom_Fichier().ends_with("b.stl"));
    Ouvre("");

    ASSERT_EQ(dialogues.ouvertures.size(), 4U);
    EXPECT_EQ(dialogues.ouvertures[0].Dossier, ""); // the dialog's own choice at first
    EXPECT_EQ(dialogues.ouvertures[1].Dossier, dossier.Chemin("un"));
    // A cancelled dialog does not forget it.
    EXPECT_EQ(dialogues.ouvertures[2].Dossier, dialogues.ouvertures[1].Dossier);
    EXPECT_EQ(dialogues.ouvertures[3].Dossier, dossier.Chemin("deux é"));
}

namespace {

struct Cas_Depot {
    const char* Nom;
    QList<QUrl> Urls; // none: a drag of text alone
    bool Accepte;
    const char* Refus;
};

void PrintTo(const Cas_Depot& cas, std::ostream* os) {
    *os << cas.Nom;
}

class Examen : public ::testing::TestWithParam<Cas_Depot> {};

} // namespace

TEST_P(Examen, JugeCeQuiEstDepose) {
    const Cas_Depot& cas = GetParam();
    QMimeData donnees;
    if (cas.Urls.isEmpty()) {
        donnees.setText(QStringLiteral("/tmp/piece.stl"));
    } else {
        donnees.setUrls(cas.Urls);
    }
    const Examen_Depot examen = Examine_Depot(donnees);
    EXPECT_EQ(examen.Accepte, cas.Accepte);
    EXPECT_EQ(examen.Refus, cas.Refus);
    if (cas.Accepte) {
        EXPECT_EQ(examen.Chemin, QFile::encodeName(cas.Urls.front().toLocalFile()).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depot, Examen,
    ::testing::Values(
        Cas_Depot{"Stl", {QUrl::fromLocalFile("/tmp/a.stl")}, true, ""},
        Cas_Depot{"CassesMelees", {QUrl::fromLocalFile("/tmp/a.StL")}, true, ""},
        Cas_Depot{"CheminAccentue", {QUrl::fromLocalFile(QString::fromUtf8("/tmp/pièce.stl"))}, true, ""},
        Cas_Depot{"StlPuisTxt",
                  {QUrl::fromLocalFile("/tmp/a.stl.txt")},
                  false,
                  "Pas un fichier STL (*.stl) : a.stl.txt"},
        Cas_Depot{
            "SansSuffixe", {QUrl::fromLocalFile("/tmp/stl")}, false, "Pas un fichier STL (*.stl) : stl"},
        Cas_Depot{"Distant",
                  {QUrl("https://example.org/a.stl")},
                  false,
                  "Seul un fichier STL local peut être déposé"},
        Cas_Depot{"TexteSeul", {}, false, "Seul un fichier STL local peut être déposé"},
        Cas_Depot{
            "Trois",
            {QUrl::fromLocalFile("/a.stl"), QUrl::fromLocalFile("/b.stl"), QUrl::fromLocalFile("/c.stl")},
            false,
            "Un seul fichier à la fois : 3 fichiers déposés"}),
    [](const ::testing::TestParamInfo<Cas_Depot>& info) { return std::string(info.param.Nom); });

TEST(Depot_Dossier, UnDossierNommeStlEstRefuse) {
    QTemporaryDir racine;
    ASSERT_TRUE(QDir(racine.path()).mkdir(QStringLiteral("modeles.stl")));
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(racine.filePath(QStringLiteral("modeles.stl")))});
    const Examen_Depot examen = Examine_Depot(donnees);
    EXPECT_FALSE(examen.Accepte);
    EXPECT_EQ(examen.Refus, "Pas un fichier STL (*.stl) : modeles.stl");
}
