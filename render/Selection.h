#pragma once
// The facet under the pointer, found by drawing the scene once more in GL's selection mode.

#include "render/OpenGL.h"

#include <cstdint>
#include <span>

// Draws the frame in selection mode restricted to the device pixel under pointer position (X, Y)
// (logical pixels from the top left of the drawable) with the grid flag and display mode of the
// last redraw,
// and makes the nearest named facet the selected one: sets Num_Selection (0 for none) and returns
// it. Matrices, matrix mode and render mode are as before the call when it returns. The facet is
// the one the walk below finds in the records of the restricted pass (Passe_Selection), in the 512
// entries when they fit and else in a buffer that holds them all; it is found in two rounds with
// far fewer names (Selection_Groupes).
std::int32_t Selection_Facette(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                               const std::int16_t& mode);

// Which of the mesh the selection pass sends: all of it facet by facet, or only the facets that can
// meet the pick region (the same hit records, far less work on a large mesh).
enum class Passe { Complete, Restreinte };

// The selection pass itself: the frame drawn in selection mode restricted to the pixel at (X, Y),
// its hit records written into `tampon`. Gives their count as GL reports it (-1 when they did not
// fit). Num_Selection is read (for the facet colours), not written. With `envoyees`, the restricted
// pass sets it to the number of facets it sent under a name (0 for the whole mesh's pass).
std::int32_t Passe_Selection(Vue_GL& Pic, const float& X, const float& Y, const bool& grille,
                             const std::int16_t& mode, Passe passe, std::span<std::uint32_t> tampon,
                             std::int64_t* envoyees = nullptr);

// Entries enough for every hit record of a restricted pass that sent `facettes` facets: one record
// of four entries per facet under its one name, and one of three for the unnamed lines drawn before
// them (the grid) and one after them (the hidden-line outlines).
std::int64_t Taille_Pour_Tous(std::int64_t facettes);

// The walk of the hit records of a selection pass: `h` records as GL counts them (-1 when they did
// not fit, then none is walked). The named record with the smallest minimum depth, compared as
// unsigned, gives its first name; the first such record wins a tie; records without names never
// win. 0 when no named record is found. Only whole records inside `tampon` are read.
std::int32_t Numero_Plus_Proche(std::span<const std::uint32_t> tampon, std::int32_t h);
