#pragma once
// A dynamic array of Point3D described by its inclusive upper bound, as the mesh arrays are.
// Growing keeps the elements and sets every new one to (0, 0, 0). Storage grows geometrically
// through realloc, so a large array moves by remapping pages rather than copying, and capacity
// that is reserved but not yet used is never touched (it costs no resident memory).
// Every checked access outside the bounds is an index failure.

#include "geometry/Point3D.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<Point3D>);

class Tableau_Points {
  public:
    Tableau_Points() = default;
    ~Tableau_Points();
    Tableau_Points(const Tableau_Points&) = delete;
    Tableau_Points& operator=(const Tableau_Points&) = delete;
    Tableau_Points(Tableau_Points&& autre) noexcept;
    Tableau_Points& operator=(Tableau_Points&& autre) noexcept;

    // Number of elements held (upper bound + 1); 0 for an array with no element.
    std::size_t Taille() const noexcept { return taille_; }
    // Inclusive upper bound; -1 when the array holds no element.
    std::int64_t Borne_Sup() const noexcept { return static_cast<std::int64_t>(taille_) - 1; }

    // Makes the array hold exactly the elements 0..borne (borne >= -1), preserving the common ones;
    // new elements are (0, 0, 0). Memory exhausted: the memory failure.
    void Redimensionne(std::int64_t borne);
    // The same, except that elements added are left unset: the caller writes every one of them
    // before the array is used again (the binary reader, which converts a whole block into them;
    // zeroing them first would add a third to the memory it writes).
    void Etend_Sans_Zero(std::int64_t borne);
    // Makes room for the elements 0..borne without changing the array, so that growing up to it
    // moves nothing and zeroes only what it adds. A large reservation asks for huge pages: filling
    // a big mesh then costs a few hundred page faults, not tens of thousands. Memory exhausted: the
    // memory failure.
    void Reserve(std::int64_t borne);
    // Releases every element and all storage.
    void Vide() noexcept;

    // Checked access: an index outside 0..Borne_Sup() is an index failure.
    Point3D& operator[](std::int64_t i);
    const Point3D& operator[](std::int64_t i) const;

    // Unchecked view of the stored elements, for loops that check their range once.
    const Point3D* Donnees() const noexcept { return donnees_; }

    // Changes with every operation that may change the elements (resizing, reserving, emptying,
    // moving, writable access) and is never the same for two arrays of the process, so that a copy
    // derived from an array (the vertex buffers of a frame) can tell it is stale without looking
    // at the elements.
    struct Generation_Elements {
        std::uint64_t Identite = 0;  // new at each construction, move or emptying
        std::uint64_t Ecritures = 0; // writable accesses, resizings and reservations since
        friend bool operator==(const Generation_Elements&, const Generation_Elements&) = default;
    };
    Generation_Elements Generation() const noexcept { return {identite_, ecritures_}; }

  private:
    Point3D* donnees_ = nullptr;
    std::size_t taille_ = 0;
    std::size_t capacite_ = 0;
    std::uint64_t identite_ = Nouvelle_Identite();
    std::uint64_t ecritures_ = 0;

    void Renouvelle() noexcept {
        identite_ = Nouvelle_Identite();
        ecritures_ = 0;
    }
    static std::uint64_t Nouvelle_Identite() noexcept;
};
