#include "render/OpenGL.h"

#include "geometry/Nombres.h"
#include "render/Boite_Rendu.h"
#include "render/Ressources_GL.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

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

    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glClearDepth(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_FLAT);
    glClearColor(0.5F, 0.5F, 0.5F, 0.0F);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 1);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // The drawable holds devicePixelRatio device pixels per logical pixel of the view.
    const double ratio = Pic.Contexte_Peripherique().devicePixelRatio();
    const double W = Pic.Largeur();
    const double H = Pic.Hauteur();
    glViewport(0, 0, Vers_Entier32(W * ratio), Vers_Entier32(H * ratio));

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A view of no height has no aspect ratio; it is drawn as a square one.
    const double aspect = H != 0 ? W / H : 1.0;
    gluPerspective(35, aspect, 1, 100);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Init_Lumiere(lumiere);
}

void Init_Lumiere(const Position_Lumiere& lumiere) {
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat ambiante[4] = {1, 1, 1, 1};
    const GLfloat diffuse[4] = {0.5F, 0.5F, 0.5F, 1};
    const GLfloat speculaire[4] = {0, 0, 0, 1};
    const GLfloat position[4] = {static_cast<GLfloat>(lumiere[0]), static_cast<GLfloat>(lumiere[1]),
                                 static_cast<GLfloat>(lumiere[2]), 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiante);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, speculaire);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
}
