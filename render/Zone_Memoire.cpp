/*
 * Maps anonymous memory straight from the kernel and owns it through debut_ and taille_, which are
 * null and 0 together when there is no block.
 */
#include "render/Zone_Memoire.h"

#include "model/Grandes_Pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

std::size_t Zone_Memoire::Arrondi_Page(std::size_t octets) noexcept {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // 0 stays 0; with 4096-byte pages, 1 gives 4096 and 4097 gives 8192.
    return (octets + page - 1) / page * page;
}

Zone_Memoire::Zone_Memoire(std::size_t octets) {
    if (octets == 0) {
        return;
    }
    const std::size_t taille = Arrondi_Page(octets);
    void* p = ::mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return;
    }
    Conseille_Grandes_Pages(p, taille);
    debut_ = static_cast<std::byte*>(p);
    taille_ = taille;
}

Zone_Memoire::~Zone_Memoire() {
    if (debut_ != nullptr) {
        ::munmap(debut_, taille_);
    }
}

Zone_Memoire::Zone_Memoire(Zone_Memoire&& autre) noexcept
    : debut_(std::exchange(autre.debut_, nullptr)), taille_(std::exchange(autre.taille_, 0)) {}

Zone_Memoire& Zone_Memoire::operator=(Zone_Memoire&& autre) noexcept {
    if (this != &autre) {
        // Takes the old block, unmapped at the end of this scope, so debut_ and taille_ can be
        // overwritten without losing it.
        Zone_Memoire ancienne(std::move(*this));
        debut_ = std::exchange(autre.debut_, nullptr);
        taille_ = std::exchange(autre.taille_, 0);
    }
    return *this;
}

void Zone_Memoire::Reduit(std::size_t octets) noexcept {
    const std::size_t garde = Arrondi_Page(octets);
    if (debut_ == nullptr || garde >= taille_) {
        return;
    }
    // Unmapping everything below would leave debut_ dangling; assigning an empty block resets both
    // fields.
    if (garde == 0) {
        *this = Zone_Memoire{};
        return;
    }
    ::munmap(debut_ + garde, taille_ - garde);
    taille_ = garde;
}
