#include "model/Lecture_Rapide/Pages_Avance.h"

#include <algorithm>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it, and the helper then stops
#endif

namespace {

constexpr std::uint64_t Arret = UINT64_MAX;
// Below this much reserved storage, the zeroing is too short to be worth a thread.
constexpr std::size_t Octets_Minimum = std::size_t{8} << 20;

// Maps the pages from the one holding `debut` to the last whole one before `fin`, so that
// consecutive ranges leave no page out; false when the kernel cannot. The page holding the start
// of a zone belongs to the same allocation.
bool Mappe(std::uintptr_t debut, std::uintptr_t fin) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    debut &= ~(page - 1);
    fin &= ~(page - 1);
    if (fin <= debut) {
        return true;
    }
    return ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_POPULATE_WRITE) == 0;
}

} // namespace

Pages_Avance::Pages_Avance(std::vector<Zone> zones, std::uint64_t premiere)
    : zones_(std::move(zones)), avance_(premiere) {
    std::size_t octets = 0;
    limite_ = UINT64_MAX;
    for (const Zone& z : zones_) {
        octets += z.octets;
        limite_ = std::min<std::uint64_t>(limite_, z.octets / z.octets_par_facette);
    }
    if (zones_.empty() || octets < Octets_Minimum || limite_ <= premiere + 1) {
        return;
    }
    prochaine_ = std::min(premiere + Pas, limite_ - 1);
    // One helper per array. More threads, sharing an array, were measured to gain nothing: the
    // zeroing is bound by memory, not by a core.
    try {
        aides_.reserve(zones_.size());
        for (const Zone& z : zones_) {
            aides_.emplace_back(&Pages_Avance::Travaille, this, std::cref(z));
        }
    } catch (...) {
        // Fewer threads: the reader zeroes the other pages itself, as it would without any.
        if (aides_.empty()) {
            prochaine_ = UINT64_MAX;
        }
    }
}

void Pages_Avance::Signale(std::uint64_t facettes) {
    if (facettes + 1 >= limite_) {
        // The next growth may move the storage: the helper must be done with it first.
        Arrete();
        return;
    }
    prochaine_ = std::min(facettes + Pas, limite_ - 1);
    avance_.store(facettes, std::memory_order_release);
    avance_.notify_all();
}

void Pages_Avance::Arrete() {
    prochaine_ = UINT64_MAX;
    if (!aides_.empty()) {
        avance_.store(Arret, std::memory_order_release);
        avance_.notify_all();
        for (std::thread& aide : aides_) {
            aide.join();
        }
        aides_.clear();
    }
}

void Pages_Avance::Travaille(const Zone& zone) {
    std::uint64_t faites = avance_.load(std::memory_order_acquire);
    for (;;) {
        const std::uint64_t vu = avance_.load(std::memory_order_acquire);
        if (vu == Arret) {
            return;
        }
        const std::uint64_t cible = std::min(limite_, vu + Fenetre);
        if (faites >= cible) {
            if (cible == limite_) {
                return;
            }
            avance_.wait(vu, std::memory_order_acquire);
            continue;
        }
        const auto base = reinterpret_cast<std::uintptr_t>(zone.debut);
        if (!Mappe(base + faites * zone.octets_par_facette, base + cible * zone.octets_par_facette)) {
            return;
        }
        faites = cible;
    }
}
