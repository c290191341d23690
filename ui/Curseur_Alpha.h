#pragma once
// The transparency slider: a slider that reports a click (the mouse button released on it) once the
// slider has taken its new position. Keyboard moves raise no click.

#include <QSlider>

class Curseur_Alpha : public QSlider {
    Q_OBJECT
  public:
    explicit Curseur_Alpha(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

  signals:
    void clique();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
