#include "ui/Raccourcis_Clavier.h"

#include "render/Surface_GL.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Sees the shortcut overrides of the whole application, for the one that owns it.
class Filtre_Surcharge : public QObject {
  public:
    Filtre_Surcharge(QObject& parent, std::function<bool(QObject*, QKeyEvent&)> filtre)
        : QObject(&parent), filtre_(std::move(filtre)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        return evenement->type() == QEvent::ShortcutOverride &&
               filtre_(objet, *static_cast<QKeyEvent*>(evenement));
    }

  private:
    std::function<bool(QObject*, QKeyEvent&)> filtre_;
};

} // namespace

Raccourcis_Clavier::Raccourcis_Clavier(FrmVisu& fenetre)
    : QObject(&fenetre), fenetre_(fenetre), surface_(&fenetre.Pic().Surface()) {
    // The shortcut override goes to whichever object has the focus. Accepted, the key comes as a
    // key press, through the preview and the focused control. In an open menu (a window of its
    // own) the menu's shortcuts work as usual.
    new Filtre_Surcharge(*this, [this](QObject* objet, QKeyEvent& touche) {
        if (Action_Pour(touche) == nullptr || !Dans_La_Fenetre(objet)) {
            return false;
        }
        touche.accept();
        return true;
    });
    // A key press that every control left unused reaches the window last; the view's surface is a
    // window of its own and uses no key. These filters of the objects run after the application's,
    // so after the window's key preview.
    fenetre.installEventFilter(this);
    surface_->installEventFilter(this);
}

void Raccourcis_Clavier::Ajoute(QAction& action, const QKeySequence& touche, bool montre) {
    raccourcis_.push_back({&action, touche});
    if (montre) {
        action.setShortcut(touche);
    }
}

QAction* Raccourcis_Clavier::Action_Pour(const QKeyEvent& touche) const {
    const QKeySequence sequence(
        QKeyCombination(touche.modifiers() & ~Qt::KeypadModifier, Qt::Key(touche.key())));
    for (const Raccourci& r : raccourcis_) {
        if (r.Action != nullptr && r.Touche == sequence) {
            return r.Action;
        }
    }
    return nullptr;
}

bool Raccourcis_Clavier::Dans_La_Fenetre(QObject* objet) const {
    if (objet == surface_) {
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(objet);
    return widget != nullptr && widget->window() == &fenetre_;
}

bool Raccourcis_Clavier::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress || (objet != &fenetre_ && objet != surface_)) {
        return false;
    }
    auto* touche = static_cast<QKeyEvent*>(evenement);
    QAction* action = Action_Pour(*touche);
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    touche->accept();
    action->trigger();
    return true;
}
