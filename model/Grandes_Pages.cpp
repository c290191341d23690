/*
 * Rounds the block inwards to 2 MiB bounds and advises what remains.
 */
#include "model/Grandes_Pages.h"

#include <cstdint>
#include <sys/mman.h>

void Conseille_Grandes_Pages(const void* debut, std::size_t octets) noexcept {
    constexpr std::uintptr_t Grande_Page = std::uintptr_t{2} << 20;
    const auto adresse = reinterpret_cast<std::uintptr_t>(debut);
    const std::uintptr_t premiere = (adresse + Grande_Page - 1) & ~(Grande_Page - 1);
    const std::uintptr_t fin = (adresse + octets) & ~(Grande_Page - 1);
    // From 1 MiB to 1.5 MiB, premiere is 2 MiB and fin 0: the unsigned difference would wrap.
    if (fin > premiere) {
        ::madvise(reinterpret_cast<void*>(premiere), fin - premiere, MADV_HUGEPAGE);
    }
}
