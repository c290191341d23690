#include "model/Statistiques/Tampon_Travail.h"

#include "model/Grandes_Pages.h"

#include <new>
#include <sys/mman.h>
#include <utility>

Bloc_Travail::Bloc_Travail(std::size_t octets) : octets_(octets) {
    if (octets_ == 0) {
        return;
    }
    void* p = ::mmap(nullptr, octets_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    debut_ = p;
    // The passes write these arrays at scattered places: fewer, larger pages mean fewer TLB misses.
    Conseille_Grandes_Pages(debut_, octets_);
}

Bloc_Travail::Bloc_Travail(Bloc_Travail&& autre) noexcept
    : debut_(std::exchange(autre.debut_, nullptr)), octets_(std::exchange(autre.octets_, 0)) {}

Bloc_Travail::~Bloc_Travail() {
    if (debut_ != nullptr) {
        ::munmap(debut_, octets_);
    }
}
