#pragma once
// What each facet gives on its own: the box of the corners, the surface area, the signed volume,
// the degenerate facets and the stored normals that disagree with the corners.
//
// Rules:
// - The corners' normal of a facet (a, b, c) is (b - a) x (c - a), counter-clockwise seen from
//   the side it points to; twice the facet's area is its length.
// - A facet is degenerate (of zero area) when its height over its longest edge L is at most 2^-40
//   (about 10^-12) times the larger of L and its corners' largest coordinate M in absolute value:
//   twice its area at most 2^-40 L max(L, M). That is zero within the precision of its corners'
//   doubles, wherever the facet lies.
// - The stored normal of a facet that is not degenerate disagrees when it is zero or not finite, or
//   when it is more than 45 degrees away from the corners' normal: the dot product of the two unit
//   normals is below cos 45 degrees (sqrt(2) / 2).
// - The signed volume is the sum over the facets of (a - o) . ((b - a) x (c - a)) / 6 with o the
//   first corner of the first facet: the enclosed volume of a closed, consistently oriented mesh,
//   positive when its facets turn counter-clockwise seen from outside.
// Area and volume are each summed with compensation over fixed runs of Facettes_Par_Suite facets,
// in Voies_Somme sums taken in turn (facet k in sum k mod Voies_Somme), added in that order at the
// end of the run; the runs' sums are added in facet order: the same digits on every run whatever
// the number of threads.

#include "geometry/Point3D.h"
#include "model/Statistiques/Somme_Compensee.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Mesures_Facettes {
    bool Boite_Definie = false; // false when no facet has its three corners stored
    Point3D Boite_Min;
    Point3D Boite_Max;
    double Aire = 0.0;
    double Volume_Signe = 0.0;
    std::int64_t Degenerees = 0;
    std::int64_t Normales_Discordantes = 0;
};

// Facets per run: a fixed number, so that the order of the additions depends on the mesh alone.
constexpr std::size_t Facettes_Par_Suite = 32768;
// The sums of a run, taken in turn: four facets are measured at once.
constexpr std::size_t Voies_Somme = 4;

// What the facets of one run give, in facet order.
struct Mesures_Suite {
    Somme_Compensee Aire[Voies_Somme];
    Somme_Compensee Volume[Voies_Somme];
    std::int64_t Degenerees = 0;
    std::int64_t Normales_Discordantes = 0;
    bool Boite_Definie = false;
    Point3D Min, Max;
};

// The point the signed volume is measured from: the first corner of the first facet.
Point3D Origine_Volume(const Vue_Facettes& facettes);

// Adds the facets debut..fin-1, all with their corners stored, to `suite` after those it holds:
// a run may be measured in several consecutive pieces.
void Mesure_Suite(const Vue_Facettes& facettes, std::size_t debut, std::size_t fin, const Point3D& origine,
                  Mesures_Suite& suite);

// The runs 0, 1, ... of the facets whose corners are stored, combined in that order, and the
// facets past them.
Mesures_Facettes Combine_Mesures(const Vue_Facettes& facettes, const std::vector<Mesures_Suite>& suites);
