#pragma once
// FrmVisu, the viewer's only window: the 3D view Pic above the bottom panel Support_BTN (display
// options, light, transparency, the message panel MessageLOG), under the menus "&Fichier" and
// "&Affichage".
//
// Public API, for the viewer's main, the tests and the render benchmark:
// - the window's operations: Form_Load (start-up, run once before the first show), Pic_Paint (the
//   redraw request), Affiche_Message, Selection_on_MouseMove;
// - the handlers, callable as the events would call them: Form_Resize, mnuCharger_Click,
//   mnuQuiter_Click, mnuCouleur_Click, mnuVueTop_Click, OPT_Click, sldAlpha_Click, HScroll_Change,
//   Pic_MouseMove, Pic_DblClick, Form_KeyDown; closing the window is its Unload;
// - Ouvrir_Fichier, the open command with a file name already chosen (command line, drop);
// - read access to every control by its name and to the window variables Mode_Affichage and
//   Nom_Fichier; Fenetre() is the seam the reader prints and shows its boxes through.
// A failure escaping a handler does not end the process: the handler puts back the view values as
// they were before it ran and shows the failure box "Error #" + number, as the reader does.

#include "model/Fenetre_Modele.h"
#include "render/OpenGL.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollBar;
class QSlider;
class Curseur_Alpha;
class Fenetre_Qt;
class Panneau_Messages;
class Vue_Pic;

class FrmVisu : public QMainWindow {
    Q_OBJECT
  public:
    FrmVisu();
    ~FrmVisu() override;

    // Start-up: PI, Rad_Deg, Alpha, the light bars (650, 3300, -1000), the first context, the view
    // reset, a first frame.
    void Form_Load();
    // Lays the window out for its inner size and makes a new context; nothing while minimised.
    void Form_Resize();
    // The redraw request: display mode from OPT, grid flag from CHK, then one frame.
    void Pic_Paint();
    // Clears MessageLOG and prints Texte alone on it; Voyant has no effect.
    void Affiche_Message(std::string_view Texte, std::int16_t Voyant);
    // The facet under the pointer becomes Num_Selection and names itself in the view's tooltip.
    void Selection_on_MouseMove(float X, float Y);

    void mnuCharger_Click();
    // The open command as if its dialog had yielded Nom (bytes of a path in the file system's
    // encoding): ignored while a load runs, nothing when Nom is empty.
    void Ouvrir_Fichier(const std::string& Nom);
    // The same, where Avant_Dessin runs once the reader has returned and the colour is set, just
    // before the redraw; it is told whether the reader showed a failure box.
    void Ouvrir_Fichier(const std::string& Nom, const std::function<void(bool Echec)>& Avant_Dessin);
    void mnuQuiter_Click();
    void mnuCouleur_Click();
    void mnuVueTop_Click();
    void OPT_Click(int Index);
    void sldAlpha_Click();
    void HScroll_Change(int Index);
    // Button: left 1, right 2, middle 4, summed; Shift: Shift 1, Ctrl 2, Alt 4, summed.
    void Pic_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Pic_DblClick();
    // Key codes as the platform numbers them: the arrows are 37 left, 38 up, 39 right, 40 down.
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);

    Vue_Pic& Pic() const { return *Pic_; }
    QWidget& Support_BTN() const { return *Support_BTN_; }
    QGroupBox& FrameAffichage() const { return *FrameAffichage_; }
    QRadioButton& OPT(int i) const { return *OPT_.at(static_cast<std::size_t>(i)); }
    QCheckBox& CHK() const { return *CHK_; }
    Panneau_Messages& MessageLOG() const { return *MessageLOG_; }
    QGroupBox& FrameLumiere() const { return *FrameLumiere_; }
    QScrollBar& HScroll(int i) const { return *HScroll_.at(static_cast<std::size_t>(i)); }
    QLineEdit& Light(int i) const { return *Light_.at(static_cast<std::size_t>(i)); }
    QSlider& sldAlpha() const;
    QLabel& Label19() const { return *Label19_; }
    QLabel& Label12() const { return *Label12_; }
    QLabel& Label1() const { return *Label1_; }
    QMenu& mnuFichier() const { return *mnuFichier_; }
    QAction& mnuCharger() const { return *mnuCharger_; }
    QAction& mnuQuiter() const { return *mnuQuiter_; }
    QMenu& mnuAffichage() const { return *mnuAffichage_; }
    QAction& mnuCouleur() const { return *mnuCouleur_; }
    QAction& mnuVueTop() const { return *mnuVueTop_; }

    std::int16_t Mode_Affichage() const { return Mode_Affichage_; }
    const std::string& Nom_Fichier() const { return Nom_Fichier_; }
    Fenetre_Modele& Fenetre();
    // True while the open command's reader runs (its progress lines let events run).
    bool Chargement_En_Cours() const { return chargement_en_cours_; }

    // The designed inner size at first show, and the smallest one the window can be given.
    static constexpr QSize Taille_Initiale{965, 622};
    static constexpr QSize Taille_Minimale{400, 300};

  signals:
    // An open command is about to read Nom: what follows the file shown takes its version here, so
    // that a change during the read is not taken for the version read.
    void lecture_commencee(const std::string& Nom);
    // An open command has read Nom (after its redraw), whether the reader failed or not: for what
    // follows the file shown (recent files, the watch, reload).
    void fichier_lu(const std::string& Nom, bool Echec);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void Cree_Controles();
    void Cree_Menus();
    // The window's font for the device pixel ratio of the screen it is on.
    void Applique_Police_Fenetre();
    void Ordre_Tabulation();
    void Connecte();
    void Centre_Sur_Ecran();
    Position_Lumiere Lumiere() const;
    bool Touche_Pour_Fenetre(QObject* objet) const;
    // The open command's steps once the file name is asked for through Nom_Choisi.
    void Ouvre(const std::function<std::string()>& Nom_Choisi,
               const std::function<void(bool Echec)>& Avant_Dessin = {});

    Vue_Pic* Pic_ = nullptr;
    QWidget* Support_BTN_ = nullptr;
    QGroupBox* FrameAffichage_ = nullptr;
    std::array<QRadioButton*, 3> OPT_{};
    QCheckBox* CHK_ = nullptr;
    Panneau_Messages* MessageLOG_ = nullptr;
    QGroupBox* FrameLumiere_ = nullptr;
    std::array<QScrollBar*, 3> HScroll_{};
    std::array<QLineEdit*, 3> Light_{};
    Curseur_Alpha* sldAlpha_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLabel* Label12_ = nullptr;
    QLabel* Label1_ = nullptr;
    QMenu* mnuFichier_ = nullptr;
    QAction* mnuCharger_ = nullptr;
    QAction* mnuQuiter_ = nullptr;
    QMenu* mnuAffichage_ = nullptr;
    QAction* mnuCouleur_ = nullptr;
    QAction* mnuVueTop_ = nullptr;

    std::int16_t Mode_Affichage_ = 0;
    std::string Nom_Fichier_;
    // The folder of the last file opened, where the next open dialog starts; kept in memory only.
    std::string Dossier_Ouverture_;
    std::unique_ptr<Fenetre_Qt> fenetre_;
    bool chargement_en_cours_ = false;
    bool fermeture_demandee_ = false;
};
