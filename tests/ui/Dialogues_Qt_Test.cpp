// The Qt dialogs the viewer installs, driven as a user would: the modal dialog is found when it
// opens, filled in and closed.

#include "ui/Dialogues_Qt.h"
#include "ui/Table_Textes.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>

namespace {

// While it lives, runs `action` once on the modal dialog of type D as soon as it shows.
template <class D> class Quand_Ouvert {
  public:
    // Must be constructed before the call that opens the dialog, since that call blocks in the
    // dialog's own event loop and only there can the timer tick. If no such dialog opens, the
    // action never runs and the variables it would fill keep their initial values.
    explicit Quand_Ouvert(std::function<void(D&)> action) : action_(std::move(action)) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            // With no modal widget, or one of another type, the cast gives null and the next tick
            // tries again.
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
                d != nullptr && d->isVisible()) {
                // Stopped before the action runs: an action that lets events run would otherwise
                // be entered again by the next tick.
                minuterie_.stop();
                action_(*d);
            }
        });
        minuterie_.start(10);
    }

  private:
    std::function<void(D&)> action_;
    // Declared after `action_`, so destroyed before it: no tick can reach a destroyed action.
    QTimer minuterie_;
};

} // namespace

TEST(Dialogues_Qt, OuvrirMontreTitreEtFiltreEtRendLeChemin) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QString::fromUtf8("pièce.stl"));
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // dialog is asked to select it.
    std::ofstream(chemin.toLocal8Bit().toStdString()) << "solid\r\n";
    QString titre;
    QStringList filtres;
    QString filtre_choisi;
    Quand_Ouvert<QFileDialog> ouverture([&](QFileDialog& d) {
        titre = d.windowTitle();
        filtres = d.nameFilters();
        filtre_choisi = d.selectedNameFilter();
        d.selectFile(chemin);
        // QFileDialog declares accept() protected while QDialog has it public; the call is
        // virtual, so the file dialog's own version still runs through the cast.
        static_cast<QDialog&>(d).accept(); // as the Open button does
    });
    Dialogues_Qt dialogues;
    const std::string rendu =
        dialogues.Ouvrir_Fichier(Charge_Texte(Texte_Titre_Ouvrir), Charge_Texte(Texte_Filtre_STL), 1, "");
    EXPECT_EQ(titre, QStringLiteral("Ouvrir Fichier STL ASCII"));
    EXPECT_EQ(filtres, QStringList{QStringLiteral("Fichiers STL (*.stl)")});
    EXPECT_EQ(filtre_choisi, QStringLiteral("Fichiers STL (*.stl)"));
    EXPECT_EQ(rendu, chemin.toLocal8Bit().toStdString());
}

TEST(Dialogues_Qt, OuvrirAnnuleRendUnNomVide) {
    Quand_Ouvert<QFileDialog> annulation([](QFileDialog& d) { d.reject(); });
    Dialogues_Qt dialogues;
    EXPECT_EQ(dialogues.Ouvrir_Fichier("Titre", "Tout (*.*)|*.*|Textes|*.txt;*.stl", 2, ""), "");
}

TEST(Dialogues_Qt, FiltreAPlusieursEntrees) {
    QStringList filtres;
    QString filtre_choisi;
    Quand_Ouvert<QFileDialog> lecture_filtres([&](QFileDialog& d) {
        filtres = d.nameFilters();
        filtre_choisi = d.selectedNameFilter();
        d.reject();
    });
    Dialogues_Qt dialogues;
    dialogues.Ouvrir_Fichier("Titre", "Tout (*.*)|*.*|Textes|*.txt;*.stl", 2, "");
    // The filter string alternates label and patterns. "Tout (*.*)" already shows its pattern and
    // stays as it is; "Textes" with "*.txt;*.stl" becomes "Textes (*.txt *.stl)", the semicolon
    // turned into a space.
    EXPECT_EQ(filtres, QStringList({QStringLiteral("Tout (*.*)"), QStringLiteral("Textes (*.txt *.stl)")}));
    // The index counts from 1: 2 selects the second entry.
    EXPECT_EQ(filtre_choisi, QStringLiteral("Textes (*.txt *.stl)"));
}

// The dialog starts in the folder it is given, a path in the file system's encoding.
TEST(Dialogues_Qt, OuvrirCommenceDansLeDossierDonne) {
    QTemporaryDir dossier;
    // The accented name makes a path passed in the wrong encoding end in another folder.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QString::fromUtf8("pièces")));
    const QString cible = dossier.filePath(QString::fromUtf8("pièces"));
    QString depart;
    Quand_Ouvert<QFileDialog> ouverture([&](QFileDialog& d) {
        depart = d.directory().absolutePath();
        d.reject();
    });
    Dialogues_Qt dialogues;
    dialogues.Ouvrir_Fichier("Titre", "Fichiers STL (*.stl)|*.stl", 1,
                             QFile::encodeName(cible).toStdString());
    EXPECT_EQ(depart, QDir(cible).absolutePath());
}

// The colour chooser shows (200, 100, 0) first, then the colour chosen last; cancelling yields the
// colour it showed.
TEST(Dialogues_Qt, CouleurPremiereDerniereEtAnnulation) {
    Dialogues_Qt dialogues;
    QColor montree;
    Quand_Ouvert<QColorDialog> premiere([&](QColorDialog& d) {
        montree = d.currentColor();
        d.reject();
    });
    // The colour is packed with red in the low byte: 200 + 100 * 256 = 25800, blue adding 0.
    EXPECT_EQ(dialogues.Choisir_Couleur(), 200 + 100 * 256);
    EXPECT_EQ(montree, QColor(200, 100, 0));

    // `premiere` is still alive here, but its timer stopped when it ran, so only this helper acts
    // on the second dialog.
    Quand_Ouvert<QColorDialog> choix([](QColorDialog& d) {
        d.setCurrentColor(QColor(0, 0, 255));
        d.accept();
    });
    EXPECT_EQ(dialogues.Choisir_Couleur(), 255 * 65536);

    Quand_Ouvert<QColorDialog> seconde([&](QColorDialog& d) {
        // `montree` still holds (200, 100, 0) from the first dialog, so the last check passes only
        // if this one really showed blue.
        montree = d.currentColor();
        d.reject();
    });
    EXPECT_EQ(dialogues.Choisir_Couleur(), 255 * 65536);
    EXPECT_EQ(montree, QColor(0, 0, 255));
}

TEST(Dialogues_Qt, BoiteDEchecAvecSonTitreSonTexteEtSonIcone) {
    QString titre, texte;
    // The starting values differ from the expected ones, so a box that never opened fails the
    // checks.
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    int boutons = 0;
    Quand_Ouvert<QMessageBox> boite([&](QMessageBox& b) {
        titre = b.windowTitle();
        texte = b.text();
        icone = b.icon();
        boutons = static_cast<int>(b.buttons().size());
        // Ends the modal loop and lets Boite_Message return; everything checked later has been
        // copied out by then.
        b.button(QMessageBox::Ok)->click();
    });
    Dialogues_Qt dialogues;
    dialogues.Boite_Message("Error #0", "Attention Fichier Ascii UNIX", Icone_Boite::Erreur);
    EXPECT_EQ(titre, QStringLiteral("Error #0"));
    EXPECT_EQ(texte, QStringLiteral("Attention Fichier Ascii UNIX"));
    EXPECT_EQ(icone, QMessageBox::Critical);
    EXPECT_EQ(boutons, 1);
}

// The save dialog: its title and filter, the folder it starts in and the name it proposes; a name
// typed without a suffix gets the filter's; cancelling yields "".
TEST(Dialogues_Qt, EnregistrerProposeLeNomDansLeDossierDonne) {
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QString::fromUtf8("images é")));
    const QString cible = dossier.filePath(QString::fromUtf8("images é"));
    QString titre, depart;
    QStringList filtres, proposes;
    // Starts as the opposite of the expected mode, so the check proves it was read from the
    // dialog.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    Quand_Ouvert<QFileDialog> enregistrement([&](QFileDialog& d) {
        titre = d.windowTitle();
        depart = d.directory().absolutePath();
        filtres = d.nameFilters();
        mode = d.acceptMode();
        // Read before selectFile() below replaces the proposed name with the typed one.
        proposes = d.selectedFiles();
        d.selectFile(QDir(cible).filePath(QStringLiteral("sans_suffixe")));
        static_cast<QDialog&>(d).accept();
    });
    Dialogues_Qt dialogues;
    const std::string rendu =
        dialogues.Enregistrer_Fichier("Enregistrer l'image", "Images PNG (*.png)|*.png",
                                      QFile::encodeName(cible).toStdString(), "pièce.png");
    EXPECT_EQ(titre, QStringLiteral("Enregistrer l'image"));
    EXPECT_EQ(depart, QDir(cible).absolutePath());
    EXPECT_EQ(filtres, QStringList{QStringLiteral("Images PNG (*.png)")});
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(proposes, QStringList{QDir(cible).filePath(QString::fromUtf8("pièce.png"))});
    // "sans_suffixe" was typed, so the ".png" comes from the dialog, and the path returns in the
    // file system's encoding.
    EXPECT_EQ(rendu,
              QFile::encodeName(QDir(cible).filePath(QStringLiteral("sans_suffixe.png"))).toStdString());

    Quand_Ouvert<QFileDialog> annulation([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(dialogues.Enregistrer_Fichier("Titre", "Images PNG (*.png)|*.png", "", "vue.png"), "");
}
