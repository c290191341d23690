#pragma once
// A block of page-aligned memory of its own mapping, asked for huge pages, released on destruction.

#include <cstddef>

class Zone_Memoire {
  public:
    Zone_Memoire() = default;
    // Maps `octets` (rounded up to whole pages); empty when the memory cannot be had.
    explicit Zone_Memoire(std::size_t octets);
    ~Zone_Memoire();
    Zone_Memoire(Zone_Memoire&& autre) noexcept;
    Zone_Memoire& operator=(Zone_Memoire&& autre) noexcept;
    Zone_Memoire(const Zone_Memoire&) = delete;
    Zone_Memoire& operator=(const Zone_Memoire&) = delete;

    bool Vide() const noexcept { return debut_ == nullptr; }
    std::byte* Debut() const noexcept { return debut_; }
    std::size_t Taille() const noexcept { return taille_; }

    // Gives back the pages past the first `octets` (rounded up to whole pages); the block keeps its start.
    void Reduit(std::size_t octets) noexcept;

    // `octets` rounded up to whole pages.
    static std::size_t Arrondi_Page(std::size_t octets) noexcept;

  private:
    std::byte* debut_ = nullptr;
    std::size_t taille_ = 0;
};
