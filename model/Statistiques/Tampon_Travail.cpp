#include "model/Statistiques/Tampon_Travail.h"

#include "model/Grandes_Pages.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr std::size_t Grande_Page = std::size_t{2} << 20;
constexpr std::size_t Page = 4096;

constexpr std::size_t Arrondi(std::size_t n, std::size_t multiple) {
    return (n + multiple - 1) / multiple * multiple;
}

} // namespace

// A block of half a large page or more is mapped on whole large pages, aligned on them: its pages
// then come, and go back, 2 MiB at a time, and threads filling blocks of their own do not share a
// page table. A smaller block is mapped as asked.
Bloc_Travail::Bloc_Travail(std::size_t octets, Pages_Travail pages) {
    if (octets == 0) {
        return;
    }
    const bool grand = octets >= Grande_Page / 2;
    octets_ = grand ? Arrondi(octets, Grande_Page) : Arrondi(octets, Page);
    const std::size_t demandes = grand ? octets_ + Grande_Page : octets_;
    const int options =
        MAP_PRIVATE | MAP_ANONYMOUS | (pages == Pages_Travail::Toutes && !grand ? MAP_POPULATE : 0);
    void* p = ::mmap(nullptr, demandes, PROT_READ | PROT_WRITE, options, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    if (!grand) {
        debut_ = p;
        return;
    }
    const auto adresse = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t alignee = Arrondi(adresse, Grande_Page);
    if (alignee > adresse) {
        ::munmap(p, alignee - adresse);
    }
    if (const std::size_t apres = adresse + demandes - (alignee + octets_); apres > 0) {
        ::munmap(reinterpret_cast<void*>(alignee + octets_), apres);
    }
    debut_ = reinterpret_cast<void*>(alignee);
    Conseille_Grandes_Pages(debut_, octets_);
    if (pages == Pages_Travail::Toutes) {
        // One write per page brings them all: a large page at its first, small ones (a kernel that
        // gives none) one by one.
        auto* const octet = static_cast<volatile unsigned char*>(debut_);
        for (std::size_t i = 0; i < octets_; i += Page) {
            octet[i] = 0;
        }
    }
}

Bloc_Travail::Bloc_Travail(Bloc_Travail&& autre) noexcept
    : debut_(std::exchange(autre.debut_, nullptr)), octets_(std::exchange(autre.octets_, 0)) {}

Bloc_Travail::~Bloc_Travail() {
    if (debut_ != nullptr) {
        ::munmap(debut_, octets_);
    }
}
