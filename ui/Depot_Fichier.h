#pragma once
// Files dropped on the window from a file manager. One local file whose name ends in .stl (any
// letter case) is opened through the open command's path; anything else, or several files, is
// refused with one line on MessageLOG. A drop reaches either the window's own surface (over the
// widgets) or the view's GL surface, a window of its own: both are watched. While a load runs a
// drop is refused without a word, as a second open command is ignored.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <string>

class FrmVisu;
class QMimeData;

// What a drop carries, judged: the path to open (the file system's bytes), or the refusal's text.
struct Examen_Depot {
    bool Accepte = false;
    std::string Chemin;
    std::string Refus;
};
Examen_Depot Examine_Depot(const QMimeData& donnees);

class Depot_Fichier : public QObject {
    Q_OBJECT
  public:
    // Watches the drops for `fenetre`, whose child it becomes.
    explicit Depot_Fichier(FrmVisu& fenetre);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    bool Pour_Cette_Fenetre(QObject* objet) const;
    FrmVisu& fenetre_;
    // The view's GL surface; it goes before this object when the window is destroyed.
    QPointer<QWindow> surface_;
};
