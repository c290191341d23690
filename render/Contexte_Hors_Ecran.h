#pragma once
// An OpenGL context with no window and no display server: EGL on Mesa's surfaceless platform, of
// the compatibility profile (the default profile of a context asked for no version), current on
// this thread and drawing into a pbuffer of its own. Its buffers are those of the window's view:
// 8-bit red, green, blue and alpha, a 32-bit depth buffer, no stencil.

#include <cstdint>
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
    // on it; throws Echec_Contexte when it cannot.
    Contexte_Hors_Ecran(int largeur, int hauteur);
    // No context current, the context and the pbuffer destroyed.
    ~Contexte_Hors_Ecran();
    Contexte_Hors_Ecran(const Contexte_Hors_Ecran&) = delete;
    Contexte_Hors_Ecran& operator=(const Contexte_Hors_Ecran&) = delete;

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }

    // The colour buffer as drawn so far: RGBA bytes, rows bottom first, as GL gives them.
    std::vector<std::uint8_t> Lit_Couleurs() const;

  private:
    void Libere() noexcept;

    int largeur_;
    int hauteur_;
    void* affichage_ = nullptr; // EGLDisplay
    void* surface_ = nullptr;   // EGLSurface, the pbuffer
    void* contexte_ = nullptr;  // EGLContext
};
