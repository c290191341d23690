#include "render/OpenGL.h"

#include "geometry/Nombres.h"
#include "render/Boite_Rendu.h"
#include "render/Etat_GL.h"
#include "render/Ressources_GL.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>

Contexte_GL hRC = nullptr;

Vue_GL::Vue_GL() : ressources_(std::make_unique<Ressources_GL>()) {}

Vue_GL::~Vue_GL() = default;

void Init_Format_Pixels(Surface_GL& dc) {
    Demande_Format_Pixels pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;

    const std::int16_t format = Vers_Entier16(plateforme::choose_pixel_format(dc, pfd));
    if (format == 0) {
        plateforme::boite_rendu("Nubrik", "format de pixels inconnu");
    }
    // Made in every case; a refusal (no format, or the surface keeps its first one) is not examined.
    plateforme::set_pixel_format(dc, format, pfd);
}

void Libere_Contexte() {
    // The view that made the context releases it, with what it made in it.
    if (Ressources_GL* proprietaire = Ressources_GL::Proprietaire(hRC)) {
        proprietaire->Libere();
    }
}

void Init_OpenGL(Vue_GL& Pic, const Position_Lumiere& lumiere) {
    Libere_Contexte();
    // The device context is asked of the view at each use: the view may give its surface a native
    // window only once the surface has its pixel format.
    Init_Format_Pixels(Pic.Contexte_Peripherique());
    hRC = plateforme::create_context(Pic.Contexte_Peripherique());
    Pic.Ressources().Adopte(hRC);
    plateforme::make_current(&Pic.Contexte_Peripherique(), hRC);

    Init_Etat_GL(Pic.Largeur(), Pic.Hauteur(), Pic.Contexte_Peripherique().devicePixelRatio(), lumiere,
                 Pic.Projection_Choisie());
}

void Choisit_Projection(Vue_GL& Pic, Projection projection) {
    Pic.projection_ = projection;
    if (hRC != nullptr && Ressources_GL::Proprietaire(hRC) == &Pic.Ressources()) {
        plateforme::make_current(&Pic.Contexte_Peripherique(), hRC);
        Charge_Projection(projection, Pic.Largeur(), Pic.Hauteur());
        glMatrixMode(GL_MODELVIEW);
    }
}
