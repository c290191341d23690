/*
 * A one-shot timer, restarted by each Apres_Trame, trims the heap under glibc; with another C
 * library its timeout does nothing.
 */
#include "render/Restitution_Memoire.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int Delai_ms = 1000;

void Rend_Tas() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

Restitution_Memoire::Restitution_Memoire() {
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(Delai_ms);
    connect(&minuterie_, &QTimer::timeout, this, [] { Rend_Tas(); });
}

void Restitution_Memoire::Apres_Trame() {
    minuterie_.start();
}
