#pragma once
// The mouse wheel over the view: its vertical turn zooms (Zoom_Molette.h), then the view is redrawn
// as after a zoom drag. Every wheel event counts, with or without buttons and modifier keys; a
// horizontal scroll does nothing. Events that carry only a distance in pixels (no angle) count one
// pixel as 12 eighths of a degree, ten pixels a notch, as Qt's Wayland plugin does.

#include "ui/Zoom_Molette.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

class FrmVisu;

class Molette_Vue : public QObject {
    Q_OBJECT
  public:
    // Watches the wheel over the view of `fenetre`, whose child it becomes.
    explicit Molette_Vue(FrmVisu& fenetre);

    static constexpr int Huitiemes_Par_Pixel = 12;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    FrmVisu& fenetre_;
    // The view's GL surface; it goes before this object when the window is destroyed.
    QPointer<QWindow> surface_;
    Zoom_Molette zoom_;
};
