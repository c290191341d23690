#pragma once
// The mesh drawn from vertex arrays: the draw calls, and when the buffers are made again (a new
// mesh, a new context). Per mesh and context, one buffer object holds every drawable facet's three
// vertices and its normal repeated at each, as 32-bit floats in stored order, and two hold indices
// that send the triangles and the black outlines with the corners they share.
// Beside it: Tampons_GL makes and deletes the buffer objects, Conversion_Tableaux writes their values.

#include "model/Maillage.h"

#include <cstdint>

// Draws exactly what Dessine_Piece draws (the same primitives, in the same order, with the same
// normals and colours, and the same current normal and colour left at the end), with the colour set
// once per run of facets and each pass sent in a few draw calls. The buffers are rebuilt when the mesh
// arrays or the current context change. Without a context, or when the buffers cannot be made, the
// mesh is drawn facet by facet.
void Dessine_Piece_Tableaux(const Maillage& M, const std::int16_t& mode);

// Forgets the buffers: their context is about to be deleted, and the buffers with it.
void Oublie_Tableaux_Piece();
