#pragma once
// The view's drawing surface: a native window with an OpenGL surface, embedded in the view widget.
// It plays the part of the view's device context for the platform layer and hands its input and
// expose events to the window through signals (a container widget receives no mouse events).

#include <QPointer>
#include <QWindow>

class QMouseEvent;

class Surface_GL : public QWindow {
    Q_OBJECT
  public:
    explicit Surface_GL(QWindow* parent = nullptr);

    // The pixel format set on the surface by the platform layer; 0 while none is set. A surface
    // takes one format for its whole life.
    int Format_Pixels() const { return format_pixels_; }
    void Fixe_Format_Pixels(int format) { format_pixels_ = format; }
    // The drawable's size in device pixels: the native window takes the logical size times the
    // device pixel ratio, rounded.
    QSize Taille_Dessinable() const { return size() * devicePixelRatio(); }

  signals:
    void exposee();
    void souris_deplacee(Qt::MouseButtons boutons, Qt::KeyboardModifiers modificateurs, QPointF position);
    void souris_pressee(Qt::MouseButtons boutons, Qt::KeyboardModifiers modificateurs, QPointF position);
    void double_clic(QPointF position);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Provoque_Exposition();

    int format_pixels_ = 0;
    // Whether the surface has been exposed since it was last shown.
    bool exposee_ = false;
    // The parent whose exposure is watched, on platforms that need it.
    QPointer<QWindow> parent_surveille_;
};
