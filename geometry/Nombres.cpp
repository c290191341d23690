/*
 * Converts and combines numbers so that a result out of range ends in a failure code instead of a
 * wrapped or non-finite value. Integer conversions round first, then test the range; 16-bit
 * operations compute in int and narrow through one check; double operations pass their result
 * through Verifie.
 */
#include "Nombres.h"

#include "Echec.h"

#include <cmath>
#include <limits>

namespace {

// Rounds to nearest with halves to even, independent of the current rounding mode.
double Arrondi_Pair(double x) {
    double r = std::round(x); // halves away from zero
    if (std::fabs(r - x) == 0.5) {
        // An exact tie is redone on half the value: 2.5 first gives 3, then 2 x round(1.25) = 2.
        r = 2.0 * std::round(x / 2.0);
    }
    return r;
}

template <typename Entier> Entier Vers_Entier(double x) {
    // NaN would pass both range comparisons below and reach a cast undefined for it.
    if (std::isnan(x)) {
        Echoue(Code_Echec::Depassement);
    }
    double r = Arrondi_Pair(x);
    // The rounded value is tested: 32767.5 becomes 32768 and fails, -32768.5 becomes -32768 and
    // passes.
    if (r < static_cast<double>(std::numeric_limits<Entier>::min()) ||
        r > static_cast<double>(std::numeric_limits<Entier>::max())) {
        Echoue(Code_Echec::Depassement);
    }
    return static_cast<Entier>(r);
}

std::int16_t Vers16(int v) {
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) {
        Echoue(Code_Echec::Depassement);
    }
    return static_cast<std::int16_t>(v);
}

} // namespace

std::int16_t Vers_Entier16(double x) {
    return Vers_Entier<std::int16_t>(x);
}
std::int32_t Vers_Entier32(double x) {
    return Vers_Entier<std::int32_t>(x);
}

std::int16_t Ajoute16(std::int16_t a, std::int16_t b) {
    return Vers16(int{a} + int{b});
}
std::int16_t Soustrait16(std::int16_t a, std::int16_t b) {
    return Vers16(int{a} - int{b});
}
std::int16_t Multiplie16(std::int16_t a, std::int16_t b) {
    return Vers16(int{a} * int{b});
}

double Verifie(double x) {
    if (std::isnan(x)) {
        Echoue(Code_Echec::Argument_Invalide);
    }
    if (std::isinf(x)) {
        Echoue(Code_Echec::Depassement);
    }
    return x;
}

float Vers_Simple(double x) {
    if (std::fabs(Verifie(x)) > double{std::numeric_limits<float>::max()}) {
        Echoue(Code_Echec::Depassement);
    }
    return static_cast<float>(x);
}

double Divise(double a, double b) {
    // Tested before dividing, or Verifie would report the infinity or NaN under another code.
    if (b == 0.0) {
        Echoue(Code_Echec::Division_Zero);
    }
    return Verifie(a / b);
}

double Racine(double x) {
    if (x < 0.0) {
        Echoue(Code_Echec::Argument_Invalide);
    }
    return Verifie(std::sqrt(x));
}
