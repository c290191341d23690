/*
 * Builds each box or dialog on the stack, runs it to its end over the window active at the call,
 * and turns the answer into plain values. Execute_Modal is the common path: it returns the
 * dialog's result after giving the activation back. Paths come in as file system bytes and filters
 * as "description|patterns" text, which Filtres_Qt converts for Qt. The only state kept between
 * calls is the last colour chosen.
 */
#include "ui/Dialogues_Qt.h"

#include "ui/Textes_Qt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon Icone_Qt(Icone_Boite icone) {
    switch (icone) {
    case Icone_Boite::Erreur:
        return QMessageBox::Critical;
    case Icone_Boite::Information:
        return QMessageBox::Information;
    case Icone_Boite::Aucune:
        break;
    }
    return QMessageBox::NoIcon;
}

// Runs a modal dialog over the active window, then hands the activation back to that window: without
// a window manager it would otherwise stay inactive and its access keys would do nothing.
template <class Dialogue> int Execute_Modal(Dialogue& dialogue, QWidget* parent) {
    // exec() runs an event loop, during which the parent may be destroyed; the QPointer then turns
    // null and the activation is skipped. It also covers a null parent, when no window was active.
    QPointer<QWidget> retour(parent);
    const int resultat = dialogue.exec();
    if (retour) {
        retour->activateWindow();
    }
    return resultat;
}

// "Fichiers STL (*.stl)|*.stl" becomes the Qt filter "Fichiers STL (*.stl)"; a description that
// does not show its patterns gets them appended in parentheses.
QStringList Filtres_Qt(std::string_view filtre) {
    const QStringList morceaux = Vers_QString(filtre).split(QLatin1Char('|'));
    QStringList filtres;
    // Pieces are taken two by two, and a last one without its partner is dropped.
    // "Images|*.png;*.jpg" gives "Images (*.png *.jpg)", since Qt separates the patterns of a
    // filter with spaces.
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
        const QString& description = morceaux[i];
        QString motifs = morceaux[i + 1];
        motifs.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('('))) {
            filtres.append(description);
        } else {
            filtres.append(description + QStringLiteral(" (") + motifs + QLatin1Char(')'));
        }
    }
    return filtres;
}

} // namespace

void Dialogues_Qt::Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite icone) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox boite(Icone_Qt(icone), Vers_QString(titre), Vers_QString(texte), QMessageBox::Ok, parent);
    Execute_Modal(boite, parent);
}

void Dialogues_Qt::Boite_Message_Complement(std::string_view titre, std::string_view texte,
                                            std::string_view complement, Icone_Boite icone) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox boite(Icone_Qt(icone), Vers_QString(titre), Vers_QString(texte), QMessageBox::Ok, parent);
    boite.setInformativeText(Vers_QString(complement));
    Execute_Modal(boite, parent);
}

std::string Dialogues_Qt::Ouvrir_Fichier(std::string_view titre, std::string_view filtre, int index_filtre,
                                         std::string_view dossier) {
    QWidget* parent = QApplication::activeWindow();
    QFileDialog dialogue(parent, Vers_QString(titre));
    if (!dossier.empty()) {
        dialogue.setDirectory(
            QFile::decodeName(QByteArray(dossier.data(), static_cast<qsizetype>(dossier.size()))));
    }
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filtres = Filtres_Qt(filtre);
    dialogue.setNameFilters(filtres);
    // The index counts from 1: 1 selects filtres[0]. Zero, a negative or a too large index leaves
    // the dialog's own selection.
    if (index_filtre >= 1 && index_filtre <= filtres.size()) {
        dialogue.selectNameFilter(filtres[index_filtre - 1]);
    }
    if (Execute_Modal(dialogue, parent) != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    return Chemin_Local(dialogue.selectedFiles().constFirst());
}

std::string Dialogues_Qt::Enregistrer_Fichier(std::string_view titre, std::string_view filtre,
                                              std::string_view dossier, std::string_view nom) {
    QWidget* parent = QApplication::activeWindow();
    QFileDialog dialogue(parent, Vers_QString(titre));
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    if (!dossier.empty()) {
        dialogue.setDirectory(
            QFile::decodeName(QByteArray(dossier.data(), static_cast<qsizetype>(dossier.size()))));
    }
    const QStringList filtres = Filtres_Qt(filtre);
    dialogue.setNameFilters(filtres);
    // "*.png" of the first entry: the suffix a name typed without one is given.
    const QStringList morceaux = Vers_QString(filtre).split(QLatin1Char('|'));
    // "*.png;*.jpg" loses its first two characters, then is cut at the first ";", which leaves
    // "png". A first pattern that does not start with "*." sets no default suffix.
    if (morceaux.size() >= 2 && morceaux[1].startsWith(QStringLiteral("*."))) {
        dialogue.setDefaultSuffix(morceaux[1].mid(2).section(QLatin1Char(';'), 0, 0));
    }
    dialogue.selectFile(QFile::decodeName(QByteArray(nom.data(), static_cast<qsizetype>(nom.size()))));
    if (Execute_Modal(dialogue, parent) != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    return Chemin_Local(dialogue.selectedFiles().constFirst());
}

std::int32_t Dialogues_Qt::Choisir_Couleur() {
    QWidget* parent = QApplication::activeWindow();
    QColorDialog dialogue(derniere_couleur_, parent);
    // Only an accepted, valid colour replaces the remembered one, so cancelling returns the same
    // value as before and the next call opens on it.
    if (Execute_Modal(dialogue, parent) == QDialog::Accepted && dialogue.selectedColor().isValid()) {
        derniere_couleur_ = dialogue.selectedColor();
    }
    const QColor& c = derniere_couleur_;
    // Red fills bits 0 to 7, green 8 to 15, blue 16 to 23: the starting (200, 100, 0) gives 200 +
    // 100 × 256 = 25800. Alpha is left out.
    return static_cast<std::int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}
