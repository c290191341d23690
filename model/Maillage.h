#pragma once
// The mesh record and its one instance Piece, the part colour and the bounding box.

#include "geometry/Point3D.h"
#include "model/Tableau_Points.h"

#include <cstdint>
#include <string>

struct Couleur {
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;
    friend bool operator==(const Couleur&, const Couleur&) = default;
};

struct Geometrie {
    double Nb_Facettes = 0.0; // always a whole number
    Tableau_Points Normales;  // normal of facet k at k
    Tableau_Points Centres;   // reference point of facet k at k
    Tableau_Points Sommets;   // vertices of facet k at 3k, 3k + 1, 3k + 2
};

struct Maillage {
    std::string Nom;
    ::Geometrie Geometrie;
    ::Couleur Couleur;
};

// The loaded part.
extern Maillage Piece;

// The bounding box of every vertex read since the last Init_Piece.
extern Point3D Enc_Min;
extern Point3D Enc_Max;

// Empties the geometry of M (no facet, each array holding the single element (0, 0, 0)) and sets
// the bounding box to the empty box; M.Nom and M.Couleur stay.
void Init_Piece(Maillage& M);

// Widens the bounding box to hold P (six independent tests on the differences).
void Maj_Encombrement(const Point3D& P);

// Splits a colour value holding red in its low byte, green in the next and blue in the third.
Couleur Couleur_RGB(const std::int32_t& V);
