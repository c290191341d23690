#pragma once
// The module OpenGL: the rendering context of the view and its fixed GL state, the light, and the
// drawing of one frame.

#include "model/Maillage.h"
#include "render/Etat_GL.h"
#include "render/Plateforme_GL.h"
#include "render/Projection.h"

#include <array>
#include <cstdint>
#include <memory>

class Ressources_GL;
class Surface_GL;

// The one rendering context of the view; null while there is none.
extern Contexte_GL hRC;

// The view as the rendering code sees it: its device context and its outer size in pixels, the GL
// resources it owns, released with it, and the projection its frames and picks are drawn under.
class Vue_GL {
  public:
    Vue_GL();
    virtual ~Vue_GL();
    Vue_GL(const Vue_GL&) = delete;
    Vue_GL& operator=(const Vue_GL&) = delete;

    virtual Surface_GL& Contexte_Peripherique() = 0;
    virtual double Largeur() const = 0;
    virtual double Hauteur() const = 0;

    Ressources_GL& Ressources() { return *ressources_; }

    // Perspective unless the user chose the parallel projection (Choisit_Projection).
    Projection Projection_Choisie() const { return projection_; }

  private:
    friend void Choisit_Projection(Vue_GL& Pic, Projection projection);
    std::unique_ptr<Ressources_GL> ressources_;
    Projection projection_ = Projection::Perspective;
};

void Init_Format_Pixels(Surface_GL& dc);
void Init_OpenGL(Vue_GL& Pic, const Position_Lumiere& lumiere);
// The view's projection becomes `projection`; when the view has its context, the projection matrix
// is loaded anew for it at the view's size, the modelview mode left selected. The next frame shows it.
void Choisit_Projection(Vue_GL& Pic, Projection projection);
// Releases the context: no context current, then hRC deleted, with what its view made in it.
void Libere_Contexte();

void Dessine_Scene(Vue_GL& Pic, const bool& grille, const std::int16_t& mode);
void Dessine_Piece(const Maillage& M, const std::int16_t& mode);
void Couleur_Facette(const std::int32_t& numero, const std::int32_t& selection, const Couleur& C);
