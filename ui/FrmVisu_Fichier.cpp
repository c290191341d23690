// Start-up, layout, the redraw request and the "&Fichier" commands.

#include "ui/FrmVisu.h"

#include "geometry/Nombres.h"
#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "render/Affichage.h"
#include "ui/Curseur_Alpha.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/Fenetre_Qt.h"
#include "ui/Fins_Unix.h"
#include "ui/Garde_Echec.h"
#include "ui/Menu_Informations.h"
#include "ui/Panneau_Messages.h"
#include "ui/Table_Textes.h"
#include "ui/Textes_Qt.h"
#include "ui/Titre_Fenetre.h"
#include "ui/Vue_Pic.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

// The folder of `fichier` (made absolute) becomes the next dialog's start, when it exists.
void Retiens_Dossier(const std::string& fichier, std::string& dossier) {
    const QFileInfo info(
        QFile::decodeName(QByteArray(fichier.data(), static_cast<qsizetype>(fichier.size()))));
    const QString parent = info.absolutePath();
    if (QFileInfo(parent).isDir()) {
        dossier = QFile::encodeName(parent).toStdString();
    }
}

} // namespace

void FrmVisu::Form_Load() {
    Execute_Garde([&] {
        // PI, Rad_Deg, Alpha and the start-up view first: the bars' redraws below, with no context,
        // and Init_OpenGL read none of them.
        Demarre_Vue();
        // Each value raises the bar's Change handler at once; no context exists yet, so its light
        // setting and redraw do nothing.
        HScroll_[0]->setValue(650);
        HScroll_[1]->setValue(3300);
        HScroll_[2]->setValue(-1000);
        Init_OpenGL(*Pic_, Lumiere());
        Pic_Paint();
    });
}

void FrmVisu::Form_Resize() {
    // The first resize comes with the first show, after Load; a minimised window keeps its layout.
    if (!isVisible() || isMinimized()) {
        return;
    }
    Execute_Garde([&] {
        const QSize interieur = centralWidget()->size();
        const int W = interieur.width();
        const std::int16_t H = Vers_Entier16(interieur.height());
        const int h = Support_BTN_->height();
        // The window's minimum size keeps these positive; the bounds hold whatever size arrives, so
        // that no size goes below 0 and the projection never divides by a height of 0.
        Pic_->resize(std::max(W, 1), std::max(H - h - 20, 1));
        MessageLOG_->resize(std::max(W - 250, 0), MessageLOG_->height());
        Support_BTN_->setGeometry(Support_BTN_->x(), H - h - 5, std::max(W - 30, 0), h);
        Alpha = static_cast<float>((100 - sldAlpha_->value()) / 100.0);
        Init_OpenGL(*Pic_, Lumiere());
        Pic_Paint();
    });
}

void FrmVisu::Pic_Paint() {
    if (OPT_[0]->isChecked()) {
        Mode_Affichage_ = Valeur(Affichage::Trait_Cache);
    }
    if (OPT_[1]->isChecked()) {
        Mode_Affichage_ = Valeur(Affichage::Fil_De_Fer);
    }
    if (OPT_[2]->isChecked()) {
        Mode_Affichage_ = Valeur(Affichage::Ombree);
    }
    const bool grille = CHK_->checkState() != Qt::Unchecked;
    Dessine_Scene(*Pic_, grille, Mode_Affichage_);
}

void FrmVisu::Affiche_Message(std::string_view Texte, std::int16_t /*Voyant*/) {
    MessageLOG_->Efface();
    MessageLOG_->Imprime(Vers_QString(Texte));
}

void FrmVisu::mnuCharger_Click() {
    Ouvre([this] {
        return plateforme::dialogues().Ouvrir_Fichier(Charge_Texte(Texte_Titre_Ouvrir),
                                                      Charge_Texte(Texte_Filtre_STL), 1, Dossier_Ouverture_);
    });
}

void FrmVisu::Ouvrir_Fichier(const std::string& Nom) {
    Ouvre([&Nom] { return Nom; });
}

void FrmVisu::Ouvrir_Fichier(const std::string& Nom, const std::function<void(bool Echec)>& Avant_Dessin) {
    Ouvre([&Nom] { return Nom; }, Avant_Dessin);
}

void FrmVisu::Ouvre(const std::function<std::string()>& Nom_Choisi,
                    const std::function<void(bool Echec)>& Avant_Dessin) {
    // The reader's progress lines let events run: an open command arriving then is ignored, so that
    // no second load starts into the mesh being filled.
    if (chargement_en_cours_) {
        return;
    }
    chargement_en_cours_ = true;
    bool lu = false;
    bool echec = false;
    Execute_Garde([&] {
        struct Fin_Chargement {
            bool& drapeau;
            ~Fin_Chargement() { drapeau = false; }
        } fin{chargement_en_cours_};

        Nom_Fichier_ = Nom_Choisi();
        if (Nom_Fichier_.empty()) {
            return;
        }
        Retiens_Dossier(Nom_Fichier_, Dossier_Ouverture_);
        MessageLOG_->Efface();
        Init_Piece(Piece);
        const int echecs = fenetre_->Echecs_Montres();
        emit lecture_commencee(Nom_Fichier_);
        Piece.Nom = Charger_STL(Nom_Fichier_, Piece.Geometrie, *fenetre_, Options_Lecture_Fenetre());
        Piece.Couleur = Couleur{.R = 200, .G = 100, .B = 0};
        lu = true;
        echec = fenetre_->Echecs_Montres() != echecs;
        // The caption names the file read; after a failed load no file is open.
        Nomme_Fenetre(*this, echec ? std::string() : Nom_Fichier_);
        if (Avant_Dessin) {
            Avant_Dessin(echec);
        }
        Pic_Paint();
    });
    chargement_en_cours_ = false;
    Informations_Apres_Chargement(*this);
    if (lu) {
        emit fichier_lu(Nom_Fichier_, echec);
    }
    // A close request that came during the load is honoured now that the load has returned.
    if (fermeture_demandee_) {
        fermeture_demandee_ = false;
        close();
    }
}

void FrmVisu::mnuQuiter_Click() {
    close();
}
