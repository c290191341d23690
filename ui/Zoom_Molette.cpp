#include "ui/Zoom_Molette.h"

#include "geometry/Nombres.h"
#include "model/Etat_Vue.h"

namespace {

// The floor of the zoom drag.
float Plancher(double echelle) {
    const float e = Vers_Simple(echelle);
    return e < 0 ? 0.0001F : e;
}

} // namespace

void Zoom_Molette::Tourne(std::int64_t huitiemes) {
    if (!suivi_ || Echelle != ecrite_ || Pas_Zoom != pas_) {
        base_ = Echelle;
        pas_ = Pas_Zoom;
        reste_ = 0;
    }
    float base = base_;
    std::int64_t reste = reste_ + huitiemes;
    // Whole steps, as the zoom drag makes them.
    for (; reste >= Cran; reste -= Cran) {
        base = Plancher(double(base) + Pas_Zoom);
    }
    for (; reste <= -Cran; reste += Cran) {
        base = Plancher(double(base) - Pas_Zoom);
    }
    // The part of a step: a function of the eighths since the last whole step alone, so that the
    // way there does not matter.
    const float echelle = Plancher(double(base) + Pas_Zoom * static_cast<double>(reste) / Cran);
    base_ = base;
    reste_ = reste;
    Echelle = echelle;
    ecrite_ = echelle;
    suivi_ = true;
}
