#pragma once
// The view Pic: a frame with a sunken border whose inner area is the GL surface, embedded through a
// window container. For the rendering code its size is the frame's outer size, border included.

#include "render/OpenGL.h"

#include <QFrame>

class Surface_GL;

class Vue_Pic : public QFrame, public Vue_GL {
    Q_OBJECT
  public:
    explicit Vue_Pic(QWidget* parent = nullptr);

    // The surface, created natively once it has its pixel format (set by the first Init_OpenGL): a
    // context can only be made current on a surface that has its native window.
    Surface_GL& Contexte_Peripherique() override;
    double Largeur() const override { return width(); }
    double Hauteur() const override { return height(); }

    Surface_GL& Surface() { return *surface_; }
    // The widget that holds the surface; it takes the keyboard focus for the view.
    QWidget& Conteneur() { return *conteneur_; }
    // Whether the view has the keyboard focus: its container, or the surface it hands the focus to.
    bool A_Le_Focus() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Surface_GL* surface_; // owned by the container
    QWidget* conteneur_;
};
