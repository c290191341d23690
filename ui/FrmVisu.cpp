// The window's controls as designed: places, sizes, texts, settings, start state, focus order and
// menus. What they do is in the other FrmVisu_*.cpp files.

#include "ui/FrmVisu.h"

#include "render/Surface_GL.h"
#include "ui/Codes_Entree.h"
#include "ui/Curseur_Alpha.h"
#include "ui/Depot_Fichier.h"
#include "ui/Fenetre_Qt.h"
#include "ui/Fins_Unix.h"
#include "ui/Garde_Echec.h"
#include "ui/Menu_Fichier_Extra.h"
#include "ui/Menu_Informations.h"
#include "ui/Menu_Vues.h"
#include "ui/Molette_Vue.h"
#include "ui/Panneau_Messages.h"
#include "ui/Polices.h"
#include "ui/Vue_Pic.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

// The icon's pictures live in a static library: their resource is registered explicitly.
static void Charge_Ressources() {
    // The macro declares a function of the global namespace, so it cannot be used inside the
    // unnamed namespace below.
    Q_INIT_RESOURCE(nubrik);
}

namespace {

// Makes a centred label whose background lets the group box show through; `texte` is UTF-8, and
// the font is picked for the parent's pixel ratio.
QLabel* Etiquette(const char* texte, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(texte), parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setFont(Polices(parent->devicePixelRatioF()).Etiquette);
    return label;
}

} // namespace

FrmVisu::FrmVisu() {
    Charge_Ressources();
    setWindowTitle(QStringLiteral("Nubrik OpenGL By Ostrel"));
    QIcon icone;
    icone.addFile(QStringLiteral(":/nubrik/icone-16.png"), QSize(16, 16));
    icone.addFile(QStringLiteral(":/nubrik/icone-32.png"), QSize(32, 32));
    setWindowIcon(icone);

    // The order matters from here on: the fonts need the menus, the tab order needs the controls,
    // Fenetre_Qt takes the message panel, and Connecte dereferences both controls and menu
    // actions.
    Cree_Controles();
    Cree_Menus();
    Applique_Police_Fenetre();
    Ordre_Tabulation();
    fenetre_ = std::make_unique<Fenetre_Qt>(*MessageLOG_);
    Connecte();
    Ajoute_Menu_Vues(*this);
    // Comes once the menus exist and have their font, since the menu bar's height counts in the
    // window's size.
    Centre_Sur_Ecran();
    // Key preview: every key press for this window is seen before the focused control gets it.
    qApp->installEventFilter(this);
    // Files dropped from a file manager; the watcher is the window's child and goes with it.
    setAcceptDrops(true);
    new Depot_Fichier(*this);
    // The "&Fichier" menu's added commands and their keys.
    Ajoute_Menu_Fichier_Extra(*this);
    // The wheel zooms the view.
    new Molette_Vue(*this);
    // Reading LF-only files, at the end of the "&Fichier" menu.
    Ajoute_Item_Fins_Unix(*this);
    // The part information window, from the "&Affichage" menu.
    Ajoute_Menu_Informations(*this);
}

FrmVisu::~FrmVisu() {
    // The filter sits on the application, which outlives the window; it is taken off before the
    // members that eventFilter reads are destroyed.
    qApp->removeEventFilter(this);
}

Fenetre_Modele& FrmVisu::Fenetre() {
    return *fenetre_;
}

// Defined here and not in the header, which only declares Curseur_Alpha: the conversion to QSlider
// needs the full type.
QSlider& FrmVisu::sldAlpha() const {
    return *sldAlpha_;
}

void FrmVisu::Cree_Controles() {
    auto* client = new QWidget(this);
    // Set on the inner area, not on the window, so that the 400 x 300 does not include the menu
    // bar.
    client->setMinimumSize(Taille_Minimale);
    setCentralWidget(client);
    // The inner area's resize events reach eventFilter this way, which calls Form_Resize.
    client->installEventFilter(this);

    Pic_ = new Vue_Pic(client);
    Pic_->setGeometry(0, 8, 406, 429);

    Support_BTN_ = new QWidget(client);
    // A starting place: Form_Resize keeps the panel at the bottom, with its top at H - h - 5. For
    // the designed inner height that gives 622 - 169 - 5 = 448, the value used here.
    Support_BTN_->setGeometry(0, 448, 953, 169);
    Support_BTN_->setFocusPolicy(Qt::StrongFocus);

    FrameAffichage_ = new QGroupBox(QStringLiteral("Affichage"), Support_BTN_);
    FrameAffichage_->setGeometry(8, 72, 153, 89);
    const char* options[] = {"Trait caché", "Fil de fer", "Ombrée"};
    const int largeurs[] = {81, 65, 65};
    for (int i = 0; i < 3; ++i) {
        // Buttons under one parent exclude each other, so the group box is enough to keep a single
        // option checked.
        auto* option = new QRadioButton(QString::fromUtf8(options[i]), FrameAffichage_);
        option->setGeometry(8, 16 + 16 * i, largeurs[i], 17);
        // The index carries meaning: Pic_Paint reads 0 as Trait_Cache, 1 as Fil_De_Fer and 2 as
        // Ombree, so the texts above must keep that order.
        OPT_[static_cast<std::size_t>(i)] = option;
    }
    OPT_[0]->setChecked(true);
    CHK_ = new QCheckBox(QStringLiteral("Grille"), FrameAffichage_);
    CHK_->setGeometry(8, 64, 65, 17);
    CHK_->setChecked(true);

    MessageLOG_ = new Panneau_Messages(Support_BTN_);
    MessageLOG_->setGeometry(168, 72, 353, 89);

    FrameLumiere_ = new QGroupBox(QString::fromUtf8("Lumière"), Support_BTN_);
    FrameLumiere_->setGeometry(8, 0, 561, 65);
    for (int i = 0; i < 3; ++i) {
        auto* barre = new QScrollBar(Qt::Horizontal, FrameLumiere_);
        barre->setGeometry(312, 16 + 16 * i, 185, 9);
        // These bounds must stay within 16 bits, as Lumiere narrows the values to std::int16_t.
        barre->setRange(-4000, 4000);
        barre->setSingleStep(1);
        barre->setPageStep(1);
        // The light follows the end of a drag, not its intermediate positions.
        barre->setTracking(false);
        // A scroll bar takes no focus by default; without this the bars would drop out of the tab
        // order.
        barre->setFocusPolicy(Qt::StrongFocus);
        HScroll_[static_cast<std::size_t>(i)] = barre;

        auto* boite = new QLineEdit(QStringLiteral("0"), FrameLumiere_);
        boite->setGeometry(504, 16 + 16 * i, 41, 13);
        boite->setFont(Polices(devicePixelRatioF()).Lumiere);
        // With no frame and no margins the digits have the whole 13 pixels of height to
        // themselves.
        boite->setFrame(false);
        boite->setTextMargins(0, 0, 0, 0);
        Light_[static_cast<std::size_t>(i)] = boite;
    }
    sldAlpha_ = new Curseur_Alpha(FrameLumiere_);
    sldAlpha_->setGeometry(24, 24, 273, 17);
    // A percentage of transparency, which Form_Resize turns into Alpha as (100 - value) / 100: 0
    // gives 1.0, 25 gives 0.75 and 100 gives 0.
    sldAlpha_->setRange(0, 100);
    sldAlpha_->setValue(0);

    Label19_ = Etiquette("Aucun", QRect(16, 40, 33, 17), FrameLumiere_);
    Label12_ = Etiquette("Total", QRect(272, 40, 33, 17), FrameLumiere_);
    Label1_ = Etiquette("Transparence", QRect(104, 10, 89, 17), FrameLumiere_);
}

void FrmVisu::Cree_Menus() {
    mnuFichier_ = menuBar()->addMenu(QStringLiteral("&Fichier"));
    mnuCharger_ = mnuFichier_->addAction(QStringLiteral("Ouvrir &STL Ascii"));
    mnuFichier_->addSeparator(); // Sep
    mnuQuiter_ = mnuFichier_->addAction(QStringLiteral("&Quiter"));

    mnuAffichage_ = menuBar()->addMenu(QStringLiteral("&Affichage"));
    mnuCouleur_ = mnuAffichage_->addAction(QStringLiteral("&Couleur Piece"));
    mnuAffichage_->addSeparator(); // SeparatorA0
    mnuVueTop_ = mnuAffichage_->addAction(QStringLiteral("Vue Dessus"));
}

// Runs again on each show and whenever the window changes screen, so it must only set things,
// never add any.
void FrmVisu::Applique_Police_Fenetre() {
    // The menus are windows of their own and do not take the window's font by themselves.
    const QFont& police = Polices(devicePixelRatioF()).Fenetre;
    setFont(police);
    mnuFichier_->setFont(police);
    mnuAffichage_->setFont(police);
}

void FrmVisu::Ordre_Tabulation() {
    QWidget* ordre[] = {Pic_,        Support_BTN_, OPT_[0],     OPT_[1],   OPT_[2],   CHK_,      MessageLOG_,
                        HScroll_[2], HScroll_[1],  HScroll_[0], Light_[0], Light_[1], Light_[2], sldAlpha_};
    // Links each control to the next, 13 pairs for 14 controls; testing i + 1 keeps the last step
    // inside the array.
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) {
        QWidget::setTabOrder(ordre[i], ordre[i + 1]);
    }
    Pic_->setFocus(Qt::OtherFocusReason);
}

void FrmVisu::Connecte() {
    Surface_GL& surface = Pic_->Surface();
    // Pic_Paint has no guard of its own. Form_Load, Form_Resize and Ouvre call it inside theirs,
    // so the expose signal has to bring one.
    connect(&surface, &Surface_GL::exposee, this, [this] { Execute_Garde([&] { Pic_Paint(); }); });
    connect(&surface, &Surface_GL::souris_deplacee, this,
            [this](Qt::MouseButtons boutons, Qt::KeyboardModifiers modificateurs, QPointF position) {
                Pic_MouseMove(Bouton_Souris(boutons), Shift_Touche(modificateurs),
                              static_cast<float>(position.x()), static_cast<float>(position.y()));
            });
    connect(&surface, &Surface_GL::double_clic, this, [this](QPointF) { Pic_DblClick(); });

    connect(mnuCharger_, &QAction::triggered, this, [this] { mnuCharger_Click(); });
    connect(mnuQuiter_, &QAction::triggered, this, [this] { mnuQuiter_Click(); });
    connect(mnuCouleur_, &QAction::triggered, this, [this] { mnuCouleur_Click(); });
    connect(mnuVueTop_, &QAction::triggered, this, [this] { mnuVueTop_Click(); });
    for (int i = 0; i < 3; ++i) {
        // `clicked` comes from the user's action and not from setChecked. `i` is captured by
        // value, as the loop variable is gone when the signal arrives.
        connect(OPT_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { OPT_Click(i); });
        // `valueChanged` also answers setValue, so the light values set by Form_Load go through
        // HScroll_Change too.
        connect(HScroll_[static_cast<std::size_t>(i)], &QScrollBar::valueChanged, this,
                [this, i] { HScroll_Change(i); });
    }
    connect(sldAlpha_, &Curseur_Alpha::clique, this, [this] { sldAlpha_Click(); });
}

void FrmVisu::Centre_Sur_Ecran() {
    // Taille_Initiale is the inner size, so the menu bar is added on top: a bar 22 high would give
    // 965 x 644.
    const QSize taille(Taille_Initiale.width(), Taille_Initiale.height() + menuBar()->sizeHint().height());
    // With no screen known, the rectangle is the window's own size at the origin, and centring in
    // it leaves the window at 0, 0.
    const QRect ecran = screen() != nullptr ? screen()->availableGeometry() : QRect(QPoint(0, 0), taille);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, taille, ecran));
}

Position_Lumiere FrmVisu::Lumiere() const {
    // The casts lose nothing, as the bars stay between -4000 and 4000.
    return {static_cast<std::int16_t>(HScroll_[0]->value()), static_cast<std::int16_t>(HScroll_[1]->value()),
            static_cast<std::int16_t>(HScroll_[2]->value())};
}
