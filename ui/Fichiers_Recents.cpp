/*
 * Keeps the recently opened paths in one preference and lists them in a menu. Adding and removing
 * read the stored list afresh, change it and write it back, so no copy lives in memory between
 * calls. Both first pass the path through Chemin_Absolu, so that "a.stl" and "./a.stl" count as
 * one entry. The menu rereads the list on each opening and emits the chosen path as a signal,
 * without opening anything itself.
 */
#include "ui/Fichiers_Recents.h"

#include "ui/Preferences.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QString Cle_Recents = QStringLiteral("Fichier/Fichiers_Recents");

void Ecrit_Liste(const std::vector<std::string>& liste) {
    QVariantList valeurs;
    for (const std::string& chemin : liste) {
        // Stored as raw bytes, not as text, so that a name that is not valid UTF-8 survives the
        // round trip.
        valeurs.append(QByteArray(chemin.data(), static_cast<qsizetype>(chemin.size())));
    }
    Ecrit_Preference(Cle_Recents, valeurs);
}

} // namespace

std::string Chemin_Absolu(const std::string& chemin) {
    std::error_code erreur;
    // This overload reports failure through `erreur` instead of throwing; the path as given is
    // then normalised alone. "/a/./b/../c.stl" becomes "/a/c.stl".
    const std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
    return (erreur ? std::filesystem::path(chemin) : absolu).lexically_normal().string();
}

std::vector<std::string> Lit_Fichiers_Recents() {
    std::vector<std::string> liste;
    for (const QVariant& valeur : Lit_Preference(Cle_Recents).toList()) {
        const QByteArray octets = valeur.toByteArray();
        const std::string chemin(octets.constData(), static_cast<std::size_t>(octets.size()));
        // The stored value is not taken as is: empty entries go, a duplicate keeps its first, most
        // recent place, and reading stops adding at Nombre_Recents.
        if (!chemin.empty() && std::find(liste.begin(), liste.end(), chemin) == liste.end() &&
            liste.size() < Nombre_Recents) {
            liste.push_back(chemin);
        }
    }
    return liste;
}

void Ajoute_Fichier_Recent(const std::string& chemin) {
    const std::string absolu = Chemin_Absolu(chemin);
    std::vector<std::string> liste = Lit_Fichiers_Recents();
    // Erased before the insertion, so that reopening a listed file moves it to the front instead
    // of doubling it.
    std::erase(liste, absolu);
    liste.insert(liste.begin(), absolu);
    if (liste.size() > Nombre_Recents) {
        liste.resize(Nombre_Recents);
    }
    Ecrit_Liste(liste);
}

void Retire_Fichier_Recent(const std::string& chemin) {
    const std::string absolu = Chemin_Absolu(chemin);
    std::vector<std::string> liste = Lit_Fichiers_Recents();
    // Nothing is written when the path was not listed.
    if (std::erase(liste, absolu) > 0) {
        Ecrit_Liste(liste);
    }
}

void Efface_Fichiers_Recents() {
    Retire_Preference(Cle_Recents);
}

Menu_Recents::Menu_Recents(QWidget* parent) : QMenu(QString::fromUtf8("Fichiers ré&cents"), parent) {
    connect(this, &QMenu::aboutToShow, this, &Menu_Recents::Actualise);
    Actualise();
}

void Menu_Recents::Actualise() {
    // An item may still be running its command (an open lets events run, this menu may show again
    // meanwhile): the old items go once that is over.
    for (QAction* action : actions()) {
        removeAction(action);
        action->deleteLater();
    }
    const std::vector<std::string> liste = Lit_Fichiers_Recents();
    int numero = 0;
    for (const std::string& chemin : liste) {
        QString texte = QFile::decodeName(QByteArray(chemin.data(), static_cast<qsizetype>(chemin.size())));
        texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name goes in by the last arg(), so a "%1" inside it is left alone.
        QAction* action = addAction(QStringLiteral("&%1 %2").arg(++numero).arg(texte));
        // `chemin` is captured by value, as `liste` ends with this call while the item lives on.
        connect(action, &QAction::triggered, this, [this, chemin] { emit fichier_choisi(chemin); });
    }
    if (liste.empty()) {
        addAction(QString::fromUtf8("Aucun fichier récent"))->setEnabled(false);
    }
    addSeparator();
    QAction* effacer = addAction(QStringLiteral("&Effacer la liste"));
    effacer->setObjectName(QStringLiteral("mnuEffacerRecents"));
    effacer->setEnabled(!liste.empty());
    connect(effacer, &QAction::triggered, this, [] { Efface_Fichiers_Recents(); });
}
