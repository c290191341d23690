/*
 * Lays out a two-column form of titles and values once, then refills the value labels each time a
 * part is shown. Montre_Piece drives it: it remembers the path, writes the name and format, then
 * writes the figures that the memorised statistics give for Piece's geometry. The enum's value is
 * the index into the title, tooltip and label arrays alike, so their orders must agree. The format
 * is read from the disk at each call, whereas the figures describe the mesh in memory.
 */
#include "ui/Fenetre_Informations.h"

#include "model/Examen_STL.h"
#include "model/Maillage.h"
#include "ui/Nombres_Francais.h"
#include "ui/Textes_Qt.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

namespace {

// Indexed by Ligne_Information, as is Bulles: Volume is 7 and its title is entry 7. A line added
// to the enum needs an entry at the same place in both tables and a higher Nb_Lignes_Information;
// a missing last entry would compile as a null pointer.
constexpr const char* Titres[Nb_Lignes_Information] = {
    "Fichier :",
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
    "Normales discordantes :",
};

// What each line counts, in its tooltip.
constexpr const char* Bulles[Nb_Lignes_Information] = {
    "",
    "",
    "",
    "Les côtés de la boîte qui contient tous les sommets",
    "",
    "",
    "",
    "Volume enfermé, donné pour un maillage fermé dont les facettes sont orientées de façon "
    "cohérente : chaque arête partagée par exactement deux facettes, parcourue une fois dans chaque sens",
    "Arêtes d'une seule facette",
    "Arêtes partagées par trois facettes ou plus",
    "Arêtes que deux facettes parcourent dans le même sens",
    "Facettes d'aire nulle : sommets alignés ou confondus",
    "Facettes dont la normale enregistrée est nulle ou s'écarte de plus de 45° de celle que donnent "
    "ses sommets (sens trigonométrique)",
};

// The switch has no default, which lets a compiler warn when a reason is added without its text.
// Aucune yields an empty text.
QString Raison_Francaise(Raison_Sans_Volume raison) {
    switch (raison) {
    case Raison_Sans_Volume::Aucune:
        break;
    case Raison_Sans_Volume::Sans_Facette:
        return QStringLiteral("non calculé : aucune facette");
    case Raison_Sans_Volume::Sans_Arete:
        return QStringLiteral("non calculé : aucune facette à trois sommets distincts");
    case Raison_Sans_Volume::Aretes_Ouvertes:
        return QStringLiteral("non calculé : le maillage n'est pas fermé (arêtes ouvertes)");
    case Raison_Sans_Volume::Aretes_Non_Manifold:
        return QStringLiteral("non calculé : arêtes partagées par plus de deux facettes");
    case Raison_Sans_Volume::Orientation_Incoherente:
        return QStringLiteral("non calculé : facettes orientées de façon incohérente");
    }
    return {};
}

// Judges the file in three steps, each relying on the one before: it must be a readable regular
// file, then not be recognised as another format, and only then is it told binary or ASCII. A
// missing file or a folder stops at the first step.
QString Format_Du_Fichier(const std::string& fichier) {
    const QFileInfo info(
        QFile::decodeName(QByteArray(fichier.data(), static_cast<qsizetype>(fichier.size()))));
    if (!info.isFile() || !info.isReadable()) {
        return QStringLiteral("fichier illisible");
    }
    const Examen_STL examen = Examine_STL(fichier);
    if (!examen.Autre_Format.empty()) {
        return QStringLiteral("pas un fichier STL (%1)").arg(Vers_QString(examen.Autre_Format));
    }
    return examen.Binaire ? QStringLiteral("binaire") : QStringLiteral("ASCII");
}

} // namespace

Fenetre_Informations::Fenetre_Informations(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QString::fromUtf8("Informations sur la pièce"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grille = new QFormLayout(this);
    grille->setLabelAlignment(Qt::AlignRight);
    // The labels belong to the window as its children; the arrays only keep pointers, valid as
    // long as it lives. An empty tooltip text shows no tooltip.
    for (std::size_t i = 0; i < Nb_Lignes_Information; ++i) {
        titres_[i] = new QLabel(QString::fromUtf8(Titres[i]), this);
        valeurs_[i] = new QLabel(this);
        valeurs_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const QString bulle = QString::fromUtf8(Bulles[i]);
        titres_[i]->setToolTip(bulle);
        valeurs_[i]->setToolTip(bulle);
        grille->addRow(titres_[i], valeurs_[i]);
    }
    // Escape closes it, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

const QLabel& Fenetre_Informations::Titre(Ligne_Information ligne) const {
    return *titres_[static_cast<std::size_t>(ligne)];
}

const QLabel& Fenetre_Informations::Valeur(Ligne_Information ligne) const {
    return *valeurs_[static_cast<std::size_t>(ligne)];
}

void Fenetre_Informations::Montre_Piece(const std::string& fichier) {
    // An empty path leaves the remembered one, so fichier_ never goes back to empty once a file
    // has been given.
    if (!fichier.empty()) {
        fichier_ = fichier;
    }
    Montre_Fichier();
    Montre_Figures(statistiques_.De(Piece.Geometrie));
}

void Fenetre_Informations::Montre_Fichier() {
    QLabel& nom = *valeurs_[static_cast<std::size_t>(Ligne_Information::Fichier)];
    QLabel& format = *valeurs_[static_cast<std::size_t>(Ligne_Information::Format)];
    if (fichier_.empty()) {
        nom.setText(QStringLiteral("aucun"));
        nom.setToolTip({});
        format.setText(QString::fromUtf8("—"));
        return;
    }
    const QString chemin = Vers_QString(fichier_);
    nom.setText(QFileInfo(chemin).fileName());
    // The label shows only the name, so the full path goes in the tooltip.
    nom.setToolTip(chemin);
    format.setText(Format_Du_Fichier(fichier_));
}

// Writes every figure line at each call, since the labels keep their text between parts: a branch
// that skipped one would leave the previous part's value on screen. Hence the dashes when there is
// no box.
void Fenetre_Informations::Montre_Figures(const Statistiques_Maillage& s) {
    const auto montre = [this](Ligne_Information ligne, const QString& texte) {
        valeurs_[static_cast<std::size_t>(ligne)]->setText(texte);
    };
    using L = Ligne_Information;
    montre(L::Facettes, En_Francais(s.Nb_Facettes));
    if (s.Boite_Definie) {
        const Point3D d = Dimensions(s);
        montre(L::Dimensions,
               QString::fromUtf8("%1 × %2 × %3").arg(En_Francais(d.X), En_Francais(d.Y), En_Francais(d.Z)));
        montre(L::Coin_Min, Point_En_Francais(s.Boite_Min));
        montre(L::Coin_Max, Point_En_Francais(s.Boite_Max));
    } else {
        for (const L ligne : {L::Dimensions, L::Coin_Min, L::Coin_Max}) {
            montre(ligne, QString::fromUtf8("—"));
        }
    }
    montre(L::Aire, En_Francais(s.Aire));
    // The volume is optional: when absent, the line says why in place of a number, and when
    // Volume_Inverse is set the number is followed by a remark on the facets' direction.
    if (s.Volume) {
        montre(L::Volume,
               s.Volume_Inverse
                   ? QString::fromUtf8("%1 (facettes orientées vers l'intérieur)").arg(En_Francais(*s.Volume))
                   : En_Francais(*s.Volume));
    } else {
        montre(L::Volume, Raison_Francaise(s.Raison));
    }
    montre(L::Aretes_Ouvertes, En_Francais(s.Aretes_Ouvertes));
    montre(L::Aretes_Non_Manifold, En_Francais(s.Aretes_Non_Manifold));
    montre(L::Aretes_Mal_Orientees, En_Francais(s.Aretes_Mal_Orientees));
    montre(L::Facettes_Degenerees, En_Francais(s.Facettes_Degenerees));
    montre(L::Normales_Discordantes, En_Francais(s.Normales_Discordantes));
}
