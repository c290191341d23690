#pragma once
// The mesh drawn from vertex arrays: the draw calls, and when the buffers are made again (a new
// mesh, a new context). Per mesh and context, flat-shaded triangles and their black outlines are
// drawn from the compact buffers (the vertices they name, each once, with their indices); the
// wireframe, and any other shading, from buffers of three vertices a facet, made only when first
// drawn.
// Beside it: Tampons_GL makes and deletes the buffer objects, Conversion_Compacte and
// Conversion_Tableaux write their values.

#include "model/Maillage.h"
#include "render/Etendue_Piece.h"
#include "render/Tampons_GL.h"

#include <cstdint>
#include <vector>

// The buffers of the view's mesh in the context they were made in (one of the view's GL resources,
// see Ressources_GL). A new mesh or a new context replaces them.
struct Tableaux_Piece {
    const void* contexte = nullptr; // the native context (Contexte_Courant)
    Cle_Piece cle;
    bool fait = false;  // the compact buffers are built for `cle` in `contexte`
    bool refus = false; // the compact buffers could not be made for `cle`: draw facet by facet
    Tampons_GL tampons; // compact
    // The buffers of three vertices a facet, for the same mesh and context.
    bool fait_par_facette = false;
    bool refus_par_facette = false;
    Tampons_GL tampons_par_facette;
    Etendue_Piece etendue;
    Point3D derniere_normale;
    // Facet k's outline starts at vertex 3k of the buffers of three vertices a facet and has 3
    // vertices; made with them. They only ever grow, so a reopened mesh of no more facets reuses them.
    std::vector<GLint> debuts;
    std::vector<GLsizei> comptes;
};

// A part of what Dessine_Piece_Tableaux sends, in the order it sends it: facets [0, d) as triangles
// (as outlines in wireframe), then in hidden-line mode their outlines, d to 2d - 1. Parts that split
// the whole into consecutive ranges, each drawn on a cleared buffer, hold every fragment the whole
// would draw, in the same order.
struct Part_Envoi {
    std::int64_t Debut = 0;
    std::int64_t Fin = 0;
};

// Draws exactly what Dessine_Piece draws (the same primitives, in the same order, with the same
// normals and colours, and the same current normal and colour left at the end), with the colour set
// once per run of facets and each pass sent in a few draw calls, from the buffers in `tableaux`. The buffers
// are rebuilt when the mesh arrays or the current context change. Without a context, or when the
// buffers cannot be made, the mesh is drawn facet by facet.
void Dessine_Piece_Tableaux(Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode);

// Builds the buffers that `mode` draws from when the mesh arrays or the current context changed, as
// Dessine_Piece_Tableaux does. False when they cannot be had (no context, out of memory): the mesh
// is then drawn facet by facet.
bool Prepare_Tableaux(Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode);

// With buffers built by Prepare_Tableaux, in the current context or one that shares its objects: the
// length of what Dessine_Piece_Tableaux sends in `mode` (0 when the mesh is not drawn whole), and
// the draw calls of the part `part` of it.
std::int64_t Longueur_Envoi(const Tableaux_Piece& tableaux, const std::int16_t& mode);
void Envoie_Tableaux(const Tableaux_Piece& tableaux, const Maillage& M, const std::int16_t& mode,
                     Part_Envoi part);

// Deletes the buffers when their context is current, before it is deleted. Otherwise they go with
// the context, and `tableaux`, which holds the memory they may be made over, must outlive it.
void Libere_Tableaux(Tableaux_Piece& tableaux);
