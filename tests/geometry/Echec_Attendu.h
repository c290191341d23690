#pragma once
// The failure number an operation raises, or nothing when it returns normally.

#include "geometry/Echec.h"

#include <cstdint>
#include <optional>

template <typename Appel> std::optional<std::int32_t> Numero_Echec(Appel&& appel) {
    try {
        appel();
    } catch (const Echec& e) {
        return e.Numero;
    }
    return std::nullopt;
}

inline std::optional<std::int32_t> Numero(Code_Echec code) {
    return static_cast<std::int32_t>(code);
}
