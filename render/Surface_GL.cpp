#include "render/Surface_GL.h"

#include <QMouseEvent>

Surface_GL::Surface_GL(QWindow* parent) : QWindow(parent) {
    setSurfaceType(QSurface::OpenGLSurface);
}

void Surface_GL::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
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
