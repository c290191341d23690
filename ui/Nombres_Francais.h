#pragma once
// Numbers as a French reader writes them: a decimal comma, thin spaces between thousands, ten
// significant digits; a point as (x ; y ; z).

#include "geometry/Point3D.h"

#include <QString>

#include <cstdint>

QString En_Francais(double valeur);
QString En_Francais(std::int64_t valeur);
QString Point_En_Francais(const Point3D& p);
