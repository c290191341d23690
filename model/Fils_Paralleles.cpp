#include "model/Fils_Paralleles.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace {

// The cores the process may run on (its affinity mask), not all those of the machine.
unsigned Coeurs() {
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&ensemble)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

unsigned Fils_Paralleles(std::uint64_t octets, std::uint64_t seuil, unsigned forces) {
    if (octets < seuil || octets == 0) {
        return 1;
    }
    if (forces != 0) {
        return forces;
    }
    const unsigned coeurs = Coeurs();
    return coeurs < 3 ? 1 : std::min(coeurs, Fils_Paralleles_Max);
}
