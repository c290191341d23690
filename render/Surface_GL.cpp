#include "render/Surface_GL.h"

#include "render/Plateforme_GL.h"

#include <QMouseEvent>

Surface_GL::Surface_GL(QWindow* parent) : QWindow(parent) {
    setSurfaceType(QSurface::OpenGLSurface);
}

bool Surface_GL::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        exposee_ = false;
        // The parent it is shown in is the one whose exposure it waits for.
        if (parent_surveille_ != parent()) {
            if (parent_surveille_ != nullptr) {
                parent_surveille_->removeEventFilter(this);
            }
            parent_surveille_ = plateforme::sur_wayland() ? parent() : nullptr;
            if (parent_surveille_ != nullptr) {
                parent_surveille_->installEventFilter(this);
            }
        }
    } else if (event->type() == QEvent::Hide) {
        exposee_ = false;
    }
    return QWindow::event(event);
}

bool Surface_GL::eventFilter(QObject* objet, QEvent* event) {
    // Qt 6.4's Wayland client exposes a top-level window on its first configure but not the child
    // windows in it: a window container's window stays unexposed, never drawn, until its geometry
    // changes. Once the parent is exposed, a change of size there and back gives it its expose.
    if (objet == parent() && event->type() == QEvent::Expose && parent()->isExposed() && isVisible() &&
        !isExposed() && !exposee_) {
        QMetaObject::invokeMethod(this, &Surface_GL::Provoque_Exposition, Qt::QueuedConnection);
    }
    return QWindow::eventFilter(objet, event);
}

void Surface_GL::Provoque_Exposition() {
    if (parent() == nullptr || !parent()->isExposed() || !isVisible() || isExposed() || exposee_) {
        return;
    }
    const QRect geometrie = geometry();
    setGeometry(geometrie.adjusted(0, 0, 0, 1));
    setGeometry(geometrie);
}

void Surface_GL::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
        exposee_ = true;
        emit exposee();
    }
}

void Surface_GL::mouseMoveEvent(QMouseEvent* event) {
    emit souris_deplacee(event->buttons(), event->modifiers(), event->position());
}

void Surface_GL::mousePressEvent(QMouseEvent* event) {
    emit souris_pressee(event->buttons(), event->modifiers(), event->position());
}

void Surface_GL::mouseDoubleClickEvent(QMouseEvent* event) {
    emit double_clic(event->position());
}
