#pragma once
// A fixed-size array of plain values for the duration of one computation, mapped straight from the
// kernel: it starts zeroed, costs no resident memory for pages never written, and goes back to the
// system as a whole when destroyed, whatever the allocator keeps for itself.

#include <cstddef>
#include <type_traits>

class Bloc_Travail {
  public:
    // Memory exhausted: std::bad_alloc.
    explicit Bloc_Travail(std::size_t octets);
    ~Bloc_Travail();
    Bloc_Travail(const Bloc_Travail&) = delete;
    Bloc_Travail& operator=(const Bloc_Travail&) = delete;
    Bloc_Travail(Bloc_Travail&& autre) noexcept;
    Bloc_Travail& operator=(Bloc_Travail&&) = delete;

    void* Debut() const noexcept { return debut_; }

  private:
    void* debut_ = nullptr;
    std::size_t octets_ = 0;
};

template <class T> class Tampon_Travail {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    explicit Tampon_Travail(std::size_t taille) : bloc_(taille * sizeof(T)), taille_(taille) {}

    std::size_t Taille() const noexcept { return taille_; }
    T* Donnees() const noexcept { return static_cast<T*>(bloc_.Debut()); }
    T& operator[](std::size_t i) const noexcept { return Donnees()[i]; }

  private:
    Bloc_Travail bloc_;
    std::size_t taille_;
};
