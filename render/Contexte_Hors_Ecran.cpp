/*
 * Builds a windowless EGL context step by step, each failed step throwing with its reason, and
 * reads back its pixels. The handles are stored as soon as they exist, so one release routine
 * serves both a construction that fails midway and the destructor. A second class runs the same
 * constructor on another thread, releases the context there, and passes it through a future to the
 * thread that asks for it. The pixel reads act on whatever context is current, so this one must be
 * made current first.
 */
#include "render/Contexte_Hors_Ecran.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Whether the space-separated list `liste` holds `nom`.
bool Contient(const char* liste, std::string_view nom) {
    // EGL returns null when it has no such list; that counts as an empty one.
    std::string_view reste = liste != nullptr ? liste : "";
    while (!reste.empty()) {
        const std::size_t fin = reste.find(' ');
        // Whole names are compared, so a name that is only the start of a longer one does not
        // match. For the last name `fin` is npos and substr takes the rest.
        if (reste.substr(0, fin) == nom) {
            return true;
        }
        if (fin == std::string_view::npos) {
            break;
        }
        reste.remove_prefix(fin + 1);
    }
    return false;
}

// eglGetError reports the calling thread's latest EGL call and resets the code, so this must run
// right after the failure, before any other EGL call. A code of 0x3003 gives "(EGL error 0x3003)".
std::string Erreur_EGL(const char* appel) {
    return std::string(appel) + " failed (EGL error 0x" + [] {
        char hexa[16];
        std::snprintf(hexa, sizeof hexa, "%04X", static_cast<unsigned>(eglGetError()));
        return std::string(hexa);
    }() + ")";
}

} // namespace

Contexte_Hors_Ecran::Contexte_Hors_Ecran(int largeur, int hauteur, const Contexte_Hors_Ecran* partage)
    : largeur_(largeur), hauteur_(hauteur) {
    if (largeur < 1 || hauteur < 1) {
        throw Echec_Contexte("the picture has no pixels");
    }
    // With no display, the query returns the client extensions, which can be read before any
    // display is opened.
    if (!Contient(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        throw Echec_Contexte("EGL offers no surfaceless platform (Mesa's libegl-mesa0 is needed)");
    }
    EGLDisplay affichage = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (affichage == EGL_NO_DISPLAY) {
        throw Echec_Contexte(Erreur_EGL("eglGetPlatformDisplay"));
    }
    EGLint majeure = 0, mineure = 0;
    if (eglInitialize(affichage, &majeure, &mineure) == EGL_FALSE) {
        throw Echec_Contexte(Erreur_EGL("eglInitialize"));
    }
    // Stored only once initialised: a throw above leaves nothing for Libere to undo.
    affichage_ = affichage;
    try {
        // The bound API is per thread and starts as OpenGL ES; without this, eglCreateContext
        // below would not make a desktop OpenGL context.
        if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
            throw Echec_Contexte(Erreur_EGL("eglBindAPI(EGL_OPENGL_API)"));
        }
        // The window's buffers. A pbuffer, not a framebuffer object: the driver rasterises a
        // window's drawable and a pbuffer with their rows from the top, and a framebuffer object
        // from the bottom, which moves the odd edge pixel; a pbuffer gives the window's pixels.
        const EGLint demande[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_DEPTH_SIZE,
                                  32,
                                  EGL_STENCIL_SIZE,
                                  0,
                                  EGL_SAMPLES,
                                  0,
                                  EGL_NONE};
        EGLConfig configuration = nullptr;
        EGLint trouvees = 0;
        // The sizes asked for are minimums, and finding no match is still a success for EGL, hence
        // the separate test of the count.
        if (eglChooseConfig(affichage, demande, &configuration, 1, &trouvees) == EGL_FALSE || trouvees < 1) {
            throw Echec_Contexte("EGL offers no pbuffer of 8-bit RGBA with a 32-bit depth buffer");
        }
        EGLint largeur_max = 0, hauteur_max = 0;
        eglGetConfigAttrib(affichage, configuration, EGL_MAX_PBUFFER_WIDTH, &largeur_max);
        eglGetConfigAttrib(affichage, configuration, EGL_MAX_PBUFFER_HEIGHT, &hauteur_max);
        if (largeur > largeur_max || hauteur > hauteur_max) {
            throw Echec_Contexte("the picture is larger than the driver draws (" +
                                 std::to_string(largeur_max) + " x " + std::to_string(hauteur_max) +
                                 " pixels at most)");
        }
        const EGLint taille[] = {EGL_WIDTH, largeur, EGL_HEIGHT, hauteur, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(affichage, configuration, taille);
        if (surface == EGL_NO_SURFACE) {
            throw Echec_Contexte(Erreur_EGL("eglCreatePbufferSurface"));
        }
        surface_ = surface;
        // No version asked: the driver gives its highest version of the compatibility profile,
        // which keeps OpenGL 1.1, GLU and the selection mode.
        EGLContext contexte = eglCreateContext(
            affichage, configuration,
            partage != nullptr ? static_cast<EGLContext>(partage->contexte_) : EGL_NO_CONTEXT, nullptr);
        if (contexte == EGL_NO_CONTEXT) {
            throw Echec_Contexte(Erreur_EGL("eglCreateContext"));
        }
        contexte_ = contexte;
        if (eglMakeCurrent(affichage, surface, surface, contexte) == EGL_FALSE) {
            throw Echec_Contexte(Erreur_EGL("eglMakeCurrent"));
        }
        // This limit can be read only with a context current, so it is checked last; glViewport
        // would silently clamp a larger size.
        GLint vue_max[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, vue_max);
        if (largeur > vue_max[0] || hauteur > vue_max[1]) {
            throw Echec_Contexte("the picture is larger than the driver draws (" +
                                 std::to_string(vue_max[0]) + " x " + std::to_string(vue_max[1]) +
                                 " pixels at most)");
        }
    } catch (...) {
        // A constructor that throws does not get its destructor run, so what was made so far is
        // released here.
        Libere();
        throw;
    }
}

Contexte_Hors_Ecran::~Contexte_Hors_Ecran() {
    Libere();
}

void Contexte_Hors_Ecran::Libere() noexcept {
    auto* affichage = static_cast<EGLDisplay>(affichage_);
    if (affichage != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context or a surface while it is current, so both are let go
        // first.
        eglMakeCurrent(affichage, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (contexte_ != nullptr) {
            eglDestroyContext(affichage, static_cast<EGLContext>(contexte_));
        }
        if (surface_ != nullptr) {
            eglDestroySurface(affichage, static_cast<EGLSurface>(surface_));
        }
        // The display stays initialised for the process: a second picture reuses its driver, which
        // terminating it would unload.
        eglReleaseThread();
    }
    // With the handles null again, another call does nothing.
    surface_ = nullptr;
    contexte_ = nullptr;
    affichage_ = nullptr;
}

void Contexte_Hors_Ecran::Rend_Courant() const {
    auto* affichage = static_cast<EGLDisplay>(affichage_);
    auto* surface = static_cast<EGLSurface>(surface_);
    if (eglMakeCurrent(affichage, surface, surface, static_cast<EGLContext>(contexte_)) == EGL_FALSE) {
        throw Echec_Contexte(Erreur_EGL("eglMakeCurrent"));
    }
}

void Contexte_Hors_Ecran::Lache() const {
    eglMakeCurrent(static_cast<EGLDisplay>(affichage_), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

std::vector<std::uint32_t> Contexte_Hors_Ecran::Lit_Profondeurs() const {
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, beyond a 32-bit int.
    std::vector<std::uint32_t> valeurs(static_cast<std::size_t>(largeur_) *
                                       static_cast<std::size_t>(hauteur_));
    // Values of 4 bytes keep every row a multiple of 4, so GL adds no padding and the rows fill
    // the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, largeur_, hauteur_, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, valeurs.data());
    return valeurs;
}

std::vector<std::uint8_t> Contexte_Hors_Ecran::Lit_Couleurs() const {
    std::vector<std::uint8_t> octets(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_) *
                                     4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A pbuffer's colours are in its back buffer. The read buffer and the pack alignment stay set
    // in the context afterwards.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, largeur_, hauteur_, GL_RGBA, GL_UNSIGNED_BYTE, octets.data());
    return octets;
}

Contexte_A_Venir::Contexte_A_Venir(int largeur, int hauteur) : largeur_(largeur), hauteur_(hauteur) {
    // The async policy forces a real thread, where the default could wait until the result is
    // asked for. The sizes are captured by value, so the task never touches this object. An
    // exception is kept in the future.
    futur_ = std::async(std::launch::async, [largeur, hauteur] {
        const auto debut = std::chrono::steady_clock::now();
        auto contexte = std::make_unique<Contexte_Hors_Ecran>(largeur, hauteur);
        // Released before this thread hands it over: while it is current here, making it current
        // on another thread fails.
        contexte->Lache();
        return Fait{std::move(contexte),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count()};
    });
}

std::unique_ptr<Contexte_Hors_Ecran> Contexte_A_Venir::Prend() {
    // Blocks until the task ends and rethrows what it threw; the time stays 0 until this succeeds.
    Fait fait = futur_.get();
    secondes_ = fait.secondes;
    fait.contexte->Rend_Courant();
    // The move is needed because a member of a local is not moved implicitly on return. If the
    // line above throws, `fait` destroys the context.
    return std::move(fait.contexte);
}
