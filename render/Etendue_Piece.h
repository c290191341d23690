#pragma once
// How much of the mesh a frame can draw: the facets that have their normal and three vertices
// stored and whose values fit 32-bit floats, up to the first one that does not.

#include "geometry/Echec.h"
#include "model/Maillage.h"

#include <cstddef>
#include <cstdint>

struct Etendue_Piece {
    std::int64_t Facettes = 0;    // the facet count, as a 32-bit integer
    std::int64_t Stockees = 0;    // facets 0 .. Stockees - 1 have their normal and vertices stored
    std::int64_t Dessinables = 0; // facets 0 .. Dessinables - 1 are drawn
    // Every facet is drawable: the frame goes on with the outlines of the hidden-line mode. Otherwise
    // the mesh drawing ends after the drawable facets, as a failure would end it.
    bool Complete() const { return Dessinables == Facettes; }
    // The failure that ends an incomplete drawing: an element missing from the arrays, else a value
    // beyond the 32-bit float range.
    Code_Echec Cause_Fin() const {
        return Stockees < Facettes ? Code_Echec::Indice : Code_Echec::Depassement;
    }
};

// Scans the arrays once. A facet count that is not a 32-bit integer is a failure, as when drawing.
Etendue_Piece Etendue_Dessinable(const Geometrie& G);

// Whether each coordinate fits a 32-bit float.
bool Tient_En_Simple(const Point3D& P);

// What identifies the mesh arrays a derived structure was built from: their generations, places and
// sizes, and the facet count. Any write to the arrays changes a generation, so an equal key means
// unchanged arrays.
struct Cle_Piece {
    Tableau_Points::Generation_Elements Generation_Normales;
    Tableau_Points::Generation_Elements Generation_Sommets;
    const Point3D* Normales = nullptr;
    const Point3D* Sommets = nullptr;
    std::size_t Taille_Normales = 0;
    std::size_t Taille_Sommets = 0;
    double Nb_Facettes = 0;
    friend bool operator==(const Cle_Piece&, const Cle_Piece&) = default;
};

Cle_Piece Cle_De(const Geometrie& G);
