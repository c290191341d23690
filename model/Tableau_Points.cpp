/*
 * Owns a block of points through realloc and free, and records what may have changed it. The
 * resizing calls turn an inclusive bound into a size, so -1 means zero elements, and refuse
 * anything lower. Each writable operation either raises the write count or takes a new identity,
 * which lets holders of derived data compare generations instead of points.
 */
#include "Tableau_Points.h"

#include "geometry/Echec.h"
#include "model/Grandes_Pages.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

std::uint64_t Tableau_Points::Nouvelle_Identite() noexcept {
    // Shared by every array, whatever thread fills it; taken only when an array is made, moved or
    // emptied, never per element.
    static std::atomic<std::uint64_t> derniere{0};
    // The first identity is 1, so a default Generation_Elements matches no array. Relaxed order is
    // enough, since only the uniqueness of the number counts.
    return derniere.fetch_add(1, std::memory_order_relaxed) + 1;
}

Tableau_Points::~Tableau_Points() {
    std::free(donnees_);
}

Tableau_Points::Tableau_Points(Tableau_Points&& autre) noexcept
    : donnees_(std::exchange(autre.donnees_, nullptr)), taille_(std::exchange(autre.taille_, 0)),
      capacite_(std::exchange(autre.capacite_, 0)) {
    // The source lost its elements, so its old generation must no longer match; the new array got
    // its own identity from the member initialiser.
    autre.Renouvelle();
}

Tableau_Points& Tableau_Points::operator=(Tableau_Points&& autre) noexcept {
    if (this != &autre) {
        std::free(donnees_);
        donnees_ = std::exchange(autre.donnees_, nullptr);
        taille_ = std::exchange(autre.taille_, 0);
        capacite_ = std::exchange(autre.capacite_, 0);
        Renouvelle();
        autre.Renouvelle();
    }
    return *this;
}

void Tableau_Points::Redimensionne(std::int64_t borne) {
    const std::size_t avant = taille_;
    Etend_Sans_Zero(borne);
    if (taille_ > avant) {
        std::memset(static_cast<void*>(donnees_ + avant), 0, (taille_ - avant) * sizeof(Point3D));
    }
}

void Tableau_Points::Etend_Sans_Zero(std::int64_t borne) {
    if (borne < -1) {
        Echoue(Code_Echec::Indice);
    }
    ++ecritures_;
    const auto nouvelle = static_cast<std::size_t>(borne + 1);
    if (nouvelle > capacite_) {
        // Grow by half again at least, so that element-by-element growth stays linear overall.
        std::size_t capacite = capacite_ + capacite_ / 2;
        // From a capacity of 100, a bound of 100 needs 101 places and gets 150; a bound of 299
        // needs 300 and gets exactly that.
        if (capacite < nouvelle) {
            capacite = nouvelle;
        }
        if (capacite < 16) {
            capacite = 16;
        }
        if (capacite > SIZE_MAX / sizeof(Point3D)) {
            Echoue(Code_Echec::Memoire);
        }
        void* p = std::realloc(donnees_, capacite * sizeof(Point3D));
        // Tested before donnees_ is replaced, since a failed realloc leaves the old block
        // allocated.
        if (p == nullptr) {
            Echoue(Code_Echec::Memoire);
        }
        donnees_ = static_cast<Point3D*>(p);
        capacite_ = capacite;
    }
    taille_ = nouvelle;
}

void Tableau_Points::Reserve(std::int64_t borne) {
    if (borne < -1) {
        Echoue(Code_Echec::Indice);
    }
    ++ecritures_;
    const auto voulue = static_cast<std::size_t>(borne + 1);
    if (voulue <= capacite_) {
        return;
    }
    if (voulue > SIZE_MAX / sizeof(Point3D)) {
        Echoue(Code_Echec::Memoire);
    }
    void* p = std::realloc(donnees_, voulue * sizeof(Point3D));
    if (p == nullptr) {
        Echoue(Code_Echec::Memoire);
    }
    donnees_ = static_cast<Point3D*>(p);
    capacite_ = voulue;
    // Done once here rather than on each growth, which may move the block.
    Conseille_Grandes_Pages(p, voulue * sizeof(Point3D));
}

void Tableau_Points::Vide() noexcept {
    Renouvelle();
    std::free(donnees_);
    donnees_ = nullptr;
    taille_ = 0;
    capacite_ = 0;
}

Point3D& Tableau_Points::operator[](std::int64_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= taille_) {
        Echoue(Code_Echec::Indice);
    }
    // Counted on each call, even if the caller only reads: through a non-const array, a read makes
    // derived data look stale.
    ++ecritures_;
    return donnees_[i];
}

const Point3D& Tableau_Points::operator[](std::int64_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= taille_) {
        Echoue(Code_Echec::Indice);
    }
    return donnees_[i];
}
