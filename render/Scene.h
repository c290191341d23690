#pragma once
// The frame routine with its mesh-drawing step given, and the frame drawn facet by facet.

#include "render/OpenGL.h"

#include <cstdint>
#include <functional>

// Every step of the frame (clear, camera, view transforms, grid, the mesh between a push and a pop
// of the modelview matrix, swap, identity), each abandoned silently when it fails; `piece` draws
// the mesh. Whatever draws the mesh, the frame around it is the same.
void Dessine_Scene_Avec(Vue_GL& Pic, const bool& grille, const std::function<void()>& piece);

// The frame with the mesh sent facet by facet in immediate mode: the reference that frames drawn
// from the vertex arrays, and the restricted selection pass, are held to.
void Dessine_Scene_Immediate(Vue_GL& Pic, const bool& grille, const std::int16_t& mode);
