#pragma once
// A fixed-size array of plain values for the duration of one computation, mapped straight from the
// kernel: it starts zeroed, costs no resident memory for pages never written (unless mapped whole
// at once), and goes back to the system as a whole when destroyed, whatever the allocator keeps
// for itself. A large one lies on 2 MiB pages where the kernel gives them.

#include <cstddef>
#include <type_traits>

// How the pages of a block come: as they are first touched (for arrays filled in part), or all at
// once (for the scratch storage a thread goes over again and again: no page fault in its loops).
enum class Pages_Travail { A_La_Demande, Toutes };

class Bloc_Travail {
  public:
    // Memory exhausted: std::bad_alloc.
    explicit Bloc_Travail(std::size_t octets, Pages_Travail pages = Pages_Travail::A_La_Demande);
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
    explicit Tampon_Travail(std::size_t taille, Pages_Travail pages = Pages_Travail::A_La_Demande)
        : bloc_(taille * sizeof(T), pages), taille_(taille) {}

    std::size_t Taille() const noexcept { return taille_; }
    T* Donnees() const noexcept { return static_cast<T*>(bloc_.Debut()); }
    T& operator[](std::size_t i) const noexcept { return Donnees()[i]; }

  private:
    Bloc_Travail bloc_;
    std::size_t taille_;
};
