/*
 * Emits clique once QSlider has finished handling a mouse release.
 */
#include "ui/Curseur_Alpha.h"

void Curseur_Alpha::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    emit clique();
}
