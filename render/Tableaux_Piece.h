#pragma once
// The mesh drawn from vertex arrays: one buffer object per mesh and context, holding every drawable
// facet's three vertices and its normal repeated at each, as 32-bit floats in stored order, and one
// of indices that sends the triangles with the corners they share (see Remplit_Tableaux).

#include "model/Maillage.h"

#include <cstdint>

// Draws exactly what Dessine_Piece draws (the same primitives, in the same order, with the same
// normals and colours, and the same current normal and colour left at the end), with the colour set
// once per run of facets and each pass sent in a few draw calls. The buffer is rebuilt when the mesh
// arrays or the current context change. Without a context, or when the buffer cannot be made, the
// mesh is drawn facet by facet.
void Dessine_Piece_Tableaux(const Maillage& M, const std::int16_t& mode);

// Forgets the buffer: its context is about to be deleted, and the buffer with it.
void Oublie_Tableaux_Piece();
