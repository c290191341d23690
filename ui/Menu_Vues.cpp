#include "ui/Menu_Vues.h"

#include "render/OpenGL.h"
#include "ui/FrmVisu.h"
#include "ui/Garde_Echec.h"
#include "ui/Preferences.h"
#include "ui/Vue_Pic.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <optional>

namespace {

struct Touche_Pave {
    Qt::Key chiffre;
    Vue_Standard seule, avec_ctrl;
};

// The view keys of the numeric keypad, Num Lock on.
constexpr Touche_Pave Touches_Pave[] = {
    {Qt::Key_1, Vue_Standard::Face, Vue_Standard::Arriere},
    {Qt::Key_3, Vue_Standard::Droite, Vue_Standard::Gauche},
    {Qt::Key_7, Vue_Standard::Dessus, Vue_Standard::Dessous},
};

// The key shown beside a view's menu item: the keypad's, which Touche_Vue_Standard handles (Qt does
// not match keypad keys against shortcuts on X11).
QKeySequence Touche_De(Vue_Standard vue) {
    if (vue == Vue_Standard::Isometrique) {
        return QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_0));
    }
    for (const Touche_Pave& t : Touches_Pave) {
        if (t.seule == vue || t.avec_ctrl == vue) {
            const Qt::KeyboardModifiers ctrl = t.avec_ctrl == vue ? Qt::ControlModifier : Qt::NoModifier;
            return QKeySequence(QKeyCombination(ctrl | Qt::KeypadModifier, t.chiffre));
        }
    }
    return {};
}

void Ajoute_Vues(FrmVisu& fenetre, QMenu& menu) {
    const std::pair<const char*, Vue_Standard> vues[] = {
        {"Vue Dessous", Vue_Standard::Dessous}, {"Vue Face", Vue_Standard::Face},
        {"Vue Arrière", Vue_Standard::Arriere}, {"Vue Gauche", Vue_Standard::Gauche},
        {"Vue Droite", Vue_Standard::Droite},   {"Vue Isométrique", Vue_Standard::Isometrique},
    };
    for (const auto& [texte, vue] : vues) {
        QAction* action = menu.addAction(QString::fromUtf8(texte));
        action->setShortcut(Touche_De(vue));
        QObject::connect(action, &QAction::triggered, &fenetre, [&fenetre, vue = vue] {
            Execute_Garde([&] {
                Oriente_Vue(vue);
                fenetre.Pic_Paint();
            });
        });
    }
}

void Ajoute_Projection(FrmVisu& fenetre, QMenu& menu) {
    QAction* action = menu.addAction(QStringLiteral("Projection orthographique"));
    action->setCheckable(true);
    const QString cle = QString::fromUtf8(Cle_Projection_Orthographique);
    const bool parallele = Lit_Preference(cle, false).toBool();
    action->setChecked(parallele);
    // Before the first context: Init_OpenGL sets up the projection chosen.
    Choisit_Projection(fenetre.Pic(), parallele ? Projection::Orthographique : Projection::Perspective);
    QObject::connect(action, &QAction::toggled, &fenetre, [&fenetre, cle](bool coche) {
        Ecrit_Preference(cle, coche);
        Execute_Garde([&] {
            Choisit_Projection(fenetre.Pic(), coche ? Projection::Orthographique : Projection::Perspective);
            fenetre.Pic_Paint();
        });
    });
}

// Full screen: the window's state, and its place on the screen where no window manager gives it that
// place itself (the window system then leaves the window where it was). The resize that follows
// lays the window out and the view grows with it. The item's tick and Escape follow the window's
// state, whatever changed it.
class Plein_Ecran : public QObject {
  public:
    Plein_Ecran(FrmVisu& fenetre, QMenu& menu) : QObject(&fenetre), fenetre_(fenetre) {
        action_ = menu.addAction(QString::fromUtf8("Plein écran"));
        action_->setCheckable(true);
        action_->setShortcut(QKeySequence(Qt::Key_F11));
        connect(action_, &QAction::triggered, this, [this] { fenetre_.isFullScreen() ? Sort() : Entre(); });
        // Escape leaves full screen; outside it, Escape is an ordinary key.
        sortie_ = new QShortcut(QKeySequence(Qt::Key_Escape), &fenetre);
        connect(sortie_, &QShortcut::activated, this, [this] { Sort(); });
        fenetre.installEventFilter(this);
        Suit();
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == &fenetre_ && evenement->type() == QEvent::WindowStateChange) {
            Suit();
        }
        return false;
    }

  private:
    void Entre() {
        normale_ = fenetre_.geometry();
        fenetre_.setWindowState(fenetre_.windowState() | Qt::WindowFullScreen);
        // Through the native window: the widget's own setGeometry would clear the full-screen state.
        QWindow* natif = fenetre_.windowHandle();
        if (const QScreen* ecran = fenetre_.screen(); natif != nullptr && ecran != nullptr) {
            natif->setGeometry(ecran->geometry());
        }
    }

    void Sort() {
        if (!fenetre_.isFullScreen()) {
            return;
        }
        fenetre_.setWindowState(fenetre_.windowState() & ~Qt::WindowFullScreen);
        if (normale_ && !fenetre_.isMaximized()) {
            fenetre_.setGeometry(*normale_);
        }
        normale_.reset();
    }

    void Suit() {
        const bool plein = fenetre_.isFullScreen();
        action_->setChecked(plein);
        sortie_->setEnabled(plein);
    }

    FrmVisu& fenetre_;
    QAction* action_ = nullptr;
    QShortcut* sortie_ = nullptr;
    std::optional<QRect> normale_; // the window's place before full screen
};

} // namespace

void Ajoute_Menu_Vues(FrmVisu& fenetre) {
    QMenu& menu = fenetre.mnuAffichage();
    menu.addSeparator();
    Ajoute_Vues(fenetre, menu);
    menu.addSeparator();
    Ajoute_Projection(fenetre, menu);
    new Plein_Ecran(fenetre, menu);
}

bool Touche_Vue_Standard(const QKeyEvent& touche) {
    const Qt::KeyboardModifiers autres = touche.modifiers() & ~Qt::KeypadModifier;
    if (!touche.modifiers().testFlag(Qt::KeypadModifier) ||
        (autres != Qt::NoModifier && autres != Qt::ControlModifier)) {
        return false;
    }
    // A digit typed into a text box stays a digit.
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    const bool ctrl = autres == Qt::ControlModifier;
    std::optional<Vue_Standard> vue;
    if (touche.key() == Qt::Key_0 && !ctrl) {
        vue = Vue_Standard::Isometrique;
    }
    for (const Touche_Pave& t : Touches_Pave) {
        if (touche.key() == t.chiffre) {
            vue = ctrl ? t.avec_ctrl : t.seule;
        }
    }
    if (vue) {
        Oriente_Vue(*vue);
    }
    return vue.has_value();
}
