#pragma once
// The GL state a new context is given before its first frame, whether it draws into a window or
// offscreen: the fixed pipeline state, the viewport, the projection and light 0.

#include "render/Projection.h"

#include <array>
#include <cstdint>

// Light position from the three light bars (x, y, z), eye coordinates.
using Position_Lumiere = std::array<std::int16_t, 3>;

// With the context current: the fixed state, the viewport (0, 0, W x ratio, H x ratio) rounded to
// device pixels, the projection of aspect W / H (the perspective unless another is given), the
// modelview identity, then the light. W and H are the view's outer size in logical pixels, `ratio`
// its device pixels per logical pixel.
void Init_Etat_GL(double W, double H, double ratio, const Position_Lumiere& lumiere,
                  Projection projection = Projection::Perspective);

void Init_Lumiere(const Position_Lumiere& lumiere);
