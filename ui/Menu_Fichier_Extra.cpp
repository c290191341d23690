/*
 * Extends the file menu and keeps its commands in step with the window's loads. One object, a
 * child of the window, holds the path of the last file read and the version it had when that read
 * began. lecture_commencee notes the version, then fichier_lu makes path and version current and
 * updates the recent list, the watch and the enabled items. The commands that open a file only
 * call Ouvrir_Fichier; courant_ changes nowhere but in the fichier_lu handler. Reload, the
 * neighbours and both saves do nothing while a load runs.
 */
#include "ui/Menu_Fichier_Extra.h"

#include "geometry/Point3D.h"
#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "render/Image_Vue.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/Fichier_Voisin.h"
#include "ui/Fichiers_Recents.h"
#include "ui/FrmVisu.h"
#include "ui/Preferences.h"
#include "ui/Raccourcis_Clavier.h"
#include "ui/Surveillance_Fichier.h"
#include "ui/Vue_Pic.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QImageWriter>
#include <QMenu>
#include <QSaveFile>

#include <filesystem>
#include <string>

namespace {

const QString Cle_Rechargement = QStringLiteral("Fichier/Rechargement_Automatique");
const QString Cle_Dossier_Image = QStringLiteral("Fichier/Dossier_Image");

QString Vers_Qt(const std::string& chemin) {
    return QFile::decodeName(QByteArray(chemin.data(), static_cast<qsizetype>(chemin.size())));
}

// Gives the folder holding `chemin`, or "" when it is not an existing directory. With the
// error_code overload a folder that cannot be examined also gives "" instead of throwing.
std::string Dossier_De(const std::string& chemin) {
    const std::filesystem::path dossier = std::filesystem::path(Chemin_Absolu(chemin)).parent_path();
    std::error_code erreur;
    return std::filesystem::is_directory(dossier, erreur) ? dossier.string() : std::string();
}

class Menu_Fichier_Extra : public QObject {
  public:
    explicit Menu_Fichier_Extra(FrmVisu& fenetre);

  private:
    QAction* Action(QMenu& menu, const char* texte, const char* nom);
    void Sur_Fichier_Lu(const std::string& nom);
    void Actualise_Etats();
    void Recharge();
    void Sur_Rechargement_Automatique(bool actif);
    void Sur_Fichier_Stable();
    void Voisin(int sens);
    void Enregistre_Image();
    void Enregistre_Ascii();

    FrmVisu& fenetre_;
    Surveillance_Fichier surveillance_;
    // The file the window read last, and its version when the read started; "" before any. A
    // change during the read then differs from it and is read once it has settled.
    std::string courant_;
    Version_Fichier version_lue_;
    // Filled when a read starts and copied to version_lue_ once fichier_lu arrives, so that in
    // between version_lue_ still goes with courant_.
    Version_Fichier version_avant_lecture_;

    QAction* recharger_ = nullptr;
    QAction* automatique_ = nullptr;
    QAction* precedent_ = nullptr;
    QAction* suivant_ = nullptr;
    QAction* image_ = nullptr;
    QAction* ascii_ = nullptr;
};

Menu_Fichier_Extra::Menu_Fichier_Extra(FrmVisu& fenetre)
    : QObject(&fenetre), fenetre_(fenetre), surveillance_(this) {
    QMenu& menu = fenetre.mnuFichier();
    menu.addSeparator();
    recharger_ = Action(menu, "&Recharger", "mnuRecharger");
    automatique_ = Action(menu, "Recharger a&utomatiquement", "mnuRechargerAuto");
    automatique_->setCheckable(true);
    auto* recents = new Menu_Recents(&menu);
    recents->setObjectName(QStringLiteral("mnuRecents"));
    menu.addMenu(recents);
    menu.addSeparator();
    precedent_ = Action(menu, "Fichier &précédent", "mnuPrecedent");
    suivant_ = Action(menu, "Fichier sui&vant", "mnuSuivant");
    menu.addSeparator();
    image_ = Action(menu, "Enregistrer l'&image...", "mnuEnregistrerImage");
    ascii_ = Action(menu, "Enregistrer en STL &ASCII...", "mnuEnregistrerAscii");

    auto* raccourcis = new Raccourcis_Clavier(fenetre);
    // The designed items keep their captions and no shortcut of their own: the keys are taken here.
    raccourcis->Ajoute(fenetre.mnuCharger(), QKeySequence(Qt::CTRL | Qt::Key_O), false);
    raccourcis->Ajoute(fenetre.mnuQuiter(), QKeySequence(Qt::CTRL | Qt::Key_Q), false);
    raccourcis->Ajoute(*recharger_, QKeySequence(Qt::Key_F5), true);
    raccourcis->Ajoute(*precedent_, QKeySequence(Qt::Key_PageUp), true);
    raccourcis->Ajoute(*suivant_, QKeySequence(Qt::Key_PageDown), true);
    raccourcis->Ajoute(*image_, QKeySequence(Qt::CTRL | Qt::Key_S), true);

    connect(recharger_, &QAction::triggered, this, [this] { Recharge(); });
    connect(automatique_, &QAction::toggled, this,
            [this](bool actif) { Sur_Rechargement_Automatique(actif); });
    connect(recents, &Menu_Recents::fichier_choisi, this,
            [this](const std::string& chemin) { fenetre_.Ouvrir_Fichier(chemin); });
    connect(precedent_, &QAction::triggered, this, [this] { Voisin(-1); });
    connect(suivant_, &QAction::triggered, this, [this] { Voisin(1); });
    connect(image_, &QAction::triggered, this, [this] { Enregistre_Image(); });
    connect(ascii_, &QAction::triggered, this, [this] { Enregistre_Ascii(); });
    connect(&fenetre, &FrmVisu::lecture_commencee, this,
            [this](const std::string& nom) { version_avant_lecture_ = Version_Actuelle(nom); });
    connect(&fenetre, &FrmVisu::fichier_lu, this,
            [this](const std::string& nom, bool) { Sur_Fichier_Lu(nom); });
    connect(&surveillance_, &Surveillance_Fichier::fichier_stable, this, [this] { Sur_Fichier_Stable(); });

    // Comes after the connections: a stored true emits toggled, which writes the same setting back
    // and, with no file read yet, leaves the watch stopped. A stored false emits nothing, as the
    // item starts unticked.
    automatique_->setChecked(Lit_Preference(Cle_Rechargement, false).toBool());
    Actualise_Etats();
}

QAction* Menu_Fichier_Extra::Action(QMenu& menu, const char* texte, const char* nom) {
    QAction* action = menu.addAction(QString::fromUtf8(texte));
    action->setObjectName(QString::fromLatin1(nom));
    return action;
}

// The picture command is left out of the list: a view can be saved with no file read, under the
// name "vue".
void Menu_Fichier_Extra::Actualise_Etats() {
    const bool fichier = !courant_.empty();
    for (QAction* action : {recharger_, precedent_, suivant_, ascii_}) {
        action->setEnabled(fichier);
    }
}

// Runs after a failed read too, since the connection drops the signal's bool. courant_ can then
// name a missing file, and F5 tries that path again.
void Menu_Fichier_Extra::Sur_Fichier_Lu(const std::string& nom) {
    courant_ = nom;
    version_lue_ = version_avant_lecture_;
    // The list keeps the files that are there; a missing one, just reported by the reader, goes.
    std::error_code erreur;
    if (std::filesystem::is_regular_file(nom, erreur)) {
        Ajoute_Fichier_Recent(nom);
    } else {
        Retire_Fichier_Recent(nom);
    }
    if (automatique_->isChecked()) {
        surveillance_.Surveille(courant_, version_lue_);
    }
    Actualise_Etats();
}

void Menu_Fichier_Extra::Recharge() {
    // As a second open command: nothing while a load runs.
    if (courant_.empty() || fenetre_.Chargement_En_Cours()) {
        return;
    }
    // The load replaces these globals, so they are copied first. The callback below captures the
    // copies by reference and therefore has to run before Ouvrir_Fichier returns.
    const Point3D min = Enc_Min;
    const Point3D max = Enc_Max;
    const Etat_Vue vue = Vue_Courante;
    const std::string chemin = courant_;
    fenetre_.Ouvrir_Fichier(chemin, [&](bool echec) {
        // The same box: the view as it was, rather than fitted again, before it is drawn.
        if (!echec && Enc_Min == min && Enc_Max == max) {
            // Only the angles, shifts and scale are put back one by one; anything else in
            // Vue_Courante stays as the load left it.
            Rot_X = vue.Rot_X;
            Rot_Y = vue.Rot_Y;
            Rot_Z = vue.Rot_Z;
            Trans_H = vue.Trans_H;
            Trans_V = vue.Trans_V;
            Echelle = vue.Echelle;
        }
    });
}

// Ticked before any file is read, this only stores the setting; Sur_Fichier_Lu starts the watch at
// the next load.
void Menu_Fichier_Extra::Sur_Rechargement_Automatique(bool actif) {
    Ecrit_Preference(Cle_Rechargement, actif);
    if (actif && !courant_.empty()) {
        // A version written while the watch was off is reloaded too.
        surveillance_.Surveille(courant_, version_lue_);
    } else {
        surveillance_.Arrete();
    }
}

void Menu_Fichier_Extra::Sur_Fichier_Stable() {
    // Recharge would silently drop the request during a load and the change would be missed, so it
    // is handed back to the watch.
    if (fenetre_.Chargement_En_Cours()) {
        surveillance_.Reporte();
        return;
    }
    Recharge();
}

// `sens` is -1 for the previous file and 1 for the next. An empty answer from Fichier_Voisin
// leaves the current part in place.
void Menu_Fichier_Extra::Voisin(int sens) {
    if (courant_.empty() || fenetre_.Chargement_En_Cours()) {
        return;
    }
    const std::string voisin = Fichier_Voisin(courant_, sens);
    if (!voisin.empty()) {
        fenetre_.Ouvrir_Fichier(voisin);
    }
}

void Menu_Fichier_Extra::Enregistre_Image() {
    if (fenetre_.Chargement_En_Cours()) {
        return;
    }
    // The folder is stored as bytes, not as text, so that a path that does not decode cleanly
    // comes back unchanged.
    std::string dossier = Lit_Preference(Cle_Dossier_Image).toByteArray().toStdString();
    std::error_code erreur;
    // The remembered folder is used if it still exists, then the current file's folder, then ""
    // when there is neither.
    if (dossier.empty() || !std::filesystem::is_directory(dossier, erreur)) {
        dossier = courant_.empty() ? std::string() : Dossier_De(courant_);
    }
    // For "/a/part.stl" the proposed name is "part.png"; with no file it is "vue.png".
    const std::string base =
        courant_.empty() ? std::string("vue") : std::filesystem::path(courant_).stem().string();
    const std::string chemin = plateforme::dialogues().Enregistrer_Fichier(
        "Enregistrer l'image", "Images PNG (*.png)|*.png", dossier, base + ".png");
    if (chemin.empty()) {
        return;
    }
    // Remembered before the picture is written, so the choice is kept even if the write fails.
    const std::string dossier_choisi = Dossier_De(chemin);
    if (!dossier_choisi.empty()) {
        Ecrit_Preference(Cle_Dossier_Image, QByteArray::fromStdString(dossier_choisi));
    }
    // The view is read only now, after the dialog has closed; a cancelled save costs no redraw.
    const QImage image = Image_Vue(fenetre_.Pic().Surface(), [this] { fenetre_.Pic_Paint(); });
    if (image.isNull()) {
        plateforme::dialogues().Boite_Message("Enregistrer l'image",
                                              "La vue n'est pas affichée : son image ne peut pas être lue.",
                                              Icone_Boite::Erreur);
        return;
    }
    // Written beside the target and renamed over it once complete: a failure leaves any file
    // there as it was.
    QSaveFile fichier(Vers_Qt(chemin));
    QImageWriter ecriture(&fichier, "png");
    // The tests stop at the first failure, so commit is reached only after a complete write.
    // Without commit, QSaveFile discards its temporary file when it is destroyed.
    if (!fichier.open(QIODevice::WriteOnly) || !ecriture.write(image) || !fichier.commit()) {
        // A failed encoding can leave the file without an error of its own; the reason then comes
        // from the image writer.
        const QString raison =
            fichier.error() != QFileDevice::NoError ? fichier.errorString() : ecriture.errorString();
        plateforme::dialogues().Boite_Message("Enregistrer l'image",
                                              "L'image n'a pas pu être enregistrée dans " + chemin + " : " +
                                                  raison.toStdString(),
                                              Icone_Boite::Erreur);
    }
}

void Menu_Fichier_Extra::Enregistre_Ascii() {
    if (courant_.empty() || fenetre_.Chargement_En_Cours()) {
        return;
    }
    // "part.stl" is proposed as "part-ascii.stl", so that accepting the name as it stands does not
    // replace the file being viewed.
    const std::string chemin = plateforme::dialogues().Enregistrer_Fichier(
        "Enregistrer en STL ASCII", "Fichiers STL (*.stl)|*.stl", Dossier_De(courant_),
        std::filesystem::path(courant_).stem().string() + "-ascii.stl");
    // An empty path means that no file was chosen, and nothing is written.
    if (!chemin.empty()) {
        Sauver_STL(chemin, fenetre_.Fenetre());
    }
}

} // namespace

void Ajoute_Menu_Fichier_Extra(FrmVisu& fenetre) {
    // No pointer is kept: the constructor makes the window its parent, and the window deletes it.
    new Menu_Fichier_Extra(fenetre);
}
