/*
 * Filters the wheel events of the view's surface, converts each to eighths of a degree and hands
 * them to the zoom before redrawing.
 */
#include "ui/Molette_Vue.h"

#include "render/Surface_GL.h"
#include "ui/FrmVisu.h"
#include "ui/Garde_Echec.h"
#include "ui/Vue_Pic.h"

#include <QWheelEvent>

Molette_Vue::Molette_Vue(FrmVisu& fenetre)
    : QObject(&fenetre), fenetre_(fenetre), surface_(&fenetre.Pic().Surface()) {
    surface_->installEventFilter(this);
}

bool Molette_Vue::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::Wheel || objet != surface_) {
        return false;
    }
    auto* molette = static_cast<QWheelEvent*>(evenement);
    // Pixels serve only when both angles are zero: 5 pixels give 60. A purely horizontal turn
    // gives 0, so it is consumed without a redraw.
    const std::int64_t huitiemes = !molette->angleDelta().isNull()
                                       ? molette->angleDelta().y()
                                       : std::int64_t{molette->pixelDelta().y()} * Huitiemes_Par_Pixel;
    molette->accept();
    if (huitiemes != 0) {
        Execute_Garde([&] {
            zoom_.Tourne(huitiemes);
            fenetre_.Pic_Paint();
        });
    }
    return true;
}
