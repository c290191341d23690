#pragma once
// The module OpenGL: the rendering context of the view and its fixed GL state, the light, and the
// drawing of one frame.

#include "model/Maillage.h"
#include "render/Etat_GL.h"
#include "render/Plateforme_GL.h"

#include <array>
#include <cstdint>
#include <memory>

class Ressources_GL;
class Surface_GL;

// The one rendering context of the view; null while there is none.
extern Contexte_GL hRC;

// The view as the rendering code sees it: its device context and its outer size in pixels, and
// the GL resources it owns, released with it.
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

  private:
    std::unique_ptr<Ressources_GL> ressources_;
};

void Init_Format_Pixels(Surface_GL& dc);
void Init_OpenGL(Vue_GL& Pic, const Position_Lumiere& lumiere);
// Releases the context: no context current, then hRC deleted, with what its view made in it.
void Libere_Contexte();

void Dessine_Scene(Vue_GL& Pic, const bool& grille, const std::int16_t& mode);
void Dessine_Piece(const Maillage& M, const std::int16_t& mode);
void Couleur_Facette(const std::int32_t& numero, const std::int32_t& selection, const Couleur& C);
