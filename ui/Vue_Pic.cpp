/*
 * Embeds the GL window in a framed widget and keeps its container fitted inside the border.
 */
#include "ui/Vue_Pic.h"

#include "render/Surface_GL.h"

#include <QGuiApplication>

Vue_Pic::Vue_Pic(QWidget* parent) : QFrame(parent), surface_(new Surface_GL) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    conteneur_ = QWidget::createWindowContainer(surface_, this);
    conteneur_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(conteneur_);
    conteneur_->setGeometry(contentsRect());
}

Surface_GL& Vue_Pic::Contexte_Peripherique() {
    // While the pixel format is 0 the surface is returned without a native window; the first call
    // after it is set creates one.
    if (surface_->handle() == nullptr && surface_->Format_Pixels() != 0) {
        surface_->create();
    }
    return *surface_;
}

bool Vue_Pic::A_Le_Focus() const {
    // The embedded window can hold the focus while no widget does, so both are tested.
    return QGuiApplication::focusWindow() == surface_ || conteneur_->hasFocus();
}

void Vue_Pic::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    conteneur_->setGeometry(contentsRect());
}
