/*
 * Formats numbers through one French locale, built on first use and shared; a point is three
 * formatted doubles.
 */
#include "ui/Nombres_Francais.h"

#include <QLocale>

#include <cmath>

namespace {

const QLocale& Francais() {
    static const QLocale francais(QLocale::French, QLocale::France);
    return francais;
}

} // namespace

QString En_Francais(double valeur) {
    if (!std::isfinite(valeur)) {
        return QStringLiteral("hors limites");
    }
    // With 'g', trailing zeros are dropped and an exponent of 10 or more switches to scientific
    // notation, as for 12345678901.0.
    return Francais().toString(valeur, 'g', 10);
}

QString En_Francais(std::int64_t valeur) {
    return Francais().toString(static_cast<qlonglong>(valeur));
}

QString Point_En_Francais(const Point3D& p) {
    return QStringLiteral("(%1 ; %2 ; %3)").arg(En_Francais(p.X), En_Francais(p.Y), En_Francais(p.Z));
}
