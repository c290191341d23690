#pragma once
// An OpenGL context with no window and no display server: EGL on Mesa's surfaceless platform, of
// the compatibility profile (the default profile of a context asked for no version), current on
// this thread and drawing into a pbuffer of its own. Its buffers are those of the window's view:
// 8-bit red, green, blue and alpha, a 32-bit depth buffer, no stencil.

#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

// Why no offscreen context could be had (no EGL, no surfaceless platform, no such buffers, a size
// beyond what the driver draws).
class Echec_Contexte : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Contexte_Hors_Ecran {
  public:
    // Makes the context and its pbuffer of `largeur` x `hauteur` device pixels, the context current
    // on it; throws Echec_Contexte when it cannot. With `partage`, the context shares that one's
    // objects (its buffers among them).
    Contexte_Hors_Ecran(int largeur, int hauteur, const Contexte_Hors_Ecran* partage = nullptr);
    // No context current, the context and the pbuffer destroyed.
    ~Contexte_Hors_Ecran();
    Contexte_Hors_Ecran(const Contexte_Hors_Ecran&) = delete;
    Contexte_Hors_Ecran& operator=(const Contexte_Hors_Ecran&) = delete;

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }

    // The context current on this thread, on its pbuffer; or no context current on this thread. A
    // context is current on one thread at a time.
    void Rend_Courant() const;
    void Lache() const;

    // The colour buffer as drawn so far: RGBA bytes, rows bottom first, as GL gives them.
    std::vector<std::uint8_t> Lit_Couleurs() const;
    // The depth buffer as drawn so far, each value as the buffer holds it, rows bottom first.
    std::vector<std::uint32_t> Lit_Profondeurs() const;

  private:
    void Libere() noexcept;

    int largeur_;
    int hauteur_;
    void* affichage_ = nullptr; // EGLDisplay
    void* surface_ = nullptr;   // EGLSurface, the pbuffer
    void* contexte_ = nullptr;  // EGLContext
};

// A context being made on a thread of its own: the driver loads while the caller reads the file.
class Contexte_A_Venir {
  public:
    Contexte_A_Venir(int largeur, int hauteur);
    // Waits for the context, which then goes, unless it was taken.
    ~Contexte_A_Venir() = default;
    Contexte_A_Venir(const Contexte_A_Venir&) = delete;
    Contexte_A_Venir& operator=(const Contexte_A_Venir&) = delete;

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }

    // Waits for the context and makes it current on this thread; throws Echec_Contexte as making it
    // would have. Once only.
    std::unique_ptr<Contexte_Hors_Ecran> Prend();
    // How long making it took, on its thread.
    double Secondes() const { return secondes_; }

  private:
    struct Fait {
        std::unique_ptr<Contexte_Hors_Ecran> contexte;
        double secondes;
    };
    int largeur_;
    int hauteur_;
    double secondes_ = 0.0;
    std::future<Fait> futur_;
};
