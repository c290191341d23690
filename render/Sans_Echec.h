#pragma once
// A step of the frame routine: one that fails is abandoned silently and the frame goes on.

#include "geometry/Echec.h"

#include <exception>

template <typename Etape> void Sans_Echec(Etape&& etape) noexcept {
    try {
        etape();
    } catch (const Echec&) {
    } catch (const std::exception&) {
    }
}
