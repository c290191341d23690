/*
 * Checks that narrowing a double to a float rounds to the nearest value and reports what does not
 * fit as a failure.
 */
#include "Echec_Attendu.h"
#include "geometry/Nombres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Vers_Simple, TableDesCas) {
    // The next double above this limit would round back to it in a plain cast, yet it must fail:
    // the range applies before rounding.
    constexpr double max = std::numeric_limits<float>::max();
    const struct {
        double x;
        std::optional<std::int32_t> echec;
    } cas[] = {
        {0.0, std::nullopt},
        {-1.5, std::nullopt},
        {0.1, std::nullopt}, // rounded to the nearest float
        {max, std::nullopt},
        {-max, std::nullopt},
        {std::nextafter(max, HUGE_VAL), Numero(Code_Echec::Depassement)},
        {-1e300, Numero(Code_Echec::Depassement)},
        {HUGE_VAL, Numero(Code_Echec::Depassement)},
        {-HUGE_VAL, Numero(Code_Echec::Depassement)},
        {std::nan(""), Numero(Code_Echec::Argument_Invalide)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Numero_Echec([&] { Vers_Simple(c.x); }), c.echec);
        // Casting an out-of-range double to float is undefined, so only accepted values are
        // compared.
        if (!c.echec) {
            EXPECT_EQ(Vers_Simple(c.x), static_cast<float>(c.x));
        }
    }
}

} // namespace
