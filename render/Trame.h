#pragma once
// One frame, whatever it is drawn into (a window's back buffer, an offscreen buffer): the steps of
// the frame routine with the mesh drawing and the presentation of the picture given.

#include <functional>

// Clear, camera and view transforms (Place_Vue), the grid when `grille`, `piece` between a push
// and a pop of the modelview matrix, `presente` (a window swaps its buffers there), identity. Each
// step is abandoned silently when it fails and the frame goes on.
void Dessine_Trame(const bool& grille, const std::function<void()>& piece,
                   const std::function<void()>& presente);

// The frame's modelview: identity, camera, the three rotations, the pan and the scale of the view
// state, each step abandoned silently when it fails.
void Place_Vue();
