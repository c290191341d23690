#pragma once
// Shortcut keys of the window's added commands, taken so that every key press still goes as it
// went before: the window's key preview sees it first (its KeyDown handler and redraw), then the
// focused control, which keeps a key it uses (Page Up on a scroll bar steps the bar); a key left
// unused by the control, or pressed over the view, then runs its command. Qt's own shortcut
// dispatch would take the key before both, so it is kept from acting on these keys inside the
// window; the menus still show them.

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QKeyEvent;
class QWindow;
class FrmVisu;

class Raccourcis_Clavier : public QObject {
    Q_OBJECT
  public:
    // Watches the keys of `fenetre`, whose child it becomes.
    explicit Raccourcis_Clavier(FrmVisu& fenetre);

    // `touche` runs `action` (when enabled); `montre` puts the key beside its text in the menu.
    void Ajoute(QAction& action, const QKeySequence& touche, bool montre);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QAction* Action_Pour(const QKeyEvent& touche) const;
    bool Dans_La_Fenetre(QObject* objet) const;

    struct Raccourci {
        QPointer<QAction> Action;
        QKeySequence Touche;
    };
    FrmVisu& fenetre_;
    QPointer<QWindow> surface_;
    std::vector<Raccourci> raccourcis_;
};
