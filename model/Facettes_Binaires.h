#pragma once
// The conversion of binary STL facet records into the mesh arrays, shared by the block-by-block
// reader and the parallel one: each record's normal normalised, its vertices, its reference point,
// and the box of the vertices converted (layout in Examen_STL.h).

#include "geometry/Point3D.h"
#include "model/Lecture_Rapide/Pages_Avance.h"
#include "model/Maillage.h"

#include <cmath>
#include <cstdint>
#include <vector>

// The box of a run of vertices, handed to Maj_Encombrement as its two corners. For finite values
// this widens the box exactly as one call per vertex does: both compare strictly, so of equal
// values (0 and -0) the first one met stays; and runs reported in file order give the box that
// one run over them all gives.
struct Boite_Facettes {
    Point3D Min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Point3D Max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    void Ajoute(const Point3D& P) {
        Min.X = P.X < Min.X ? P.X : Min.X;
        Min.Y = P.Y < Min.Y ? P.Y : Min.Y;
        Min.Z = P.Z < Min.Z ? P.Z : Min.Z;
        Max.X = P.X > Max.X ? P.X : Max.X;
        Max.Y = P.Y > Max.Y ? P.Y : Max.Y;
        Max.Z = P.Z > Max.Z ? P.Z : Max.Z;
    }
    // Widens the global bounding box; nothing when the run held no vertex.
    void Reporte() const;
};

// Where a run of facets goes: the elements of its first facet in each array.
struct Destination_Facettes {
    Point3D* Normales;
    Point3D* Centres;
    Point3D* Sommets;
};

struct Bilan_Conversion {
    std::uint64_t Converties = 0; // records stored
    int Partie = 0;               // first non-finite value of the record after them: 0 none,
                                  // 1 the normal, 2 to 4 a vertex
    Boite_Facettes Boite;         // of the vertices stored
};

// Converts up to `facettes` records from `octets` into `d`, stopping at a record that holds an
// infinity or a NaN. Touches nothing else, so runs can be converted on several threads at once.
Bilan_Conversion Convertit_Facettes(const unsigned char* octets, std::uint64_t facettes,
                                    const Destination_Facettes& d);

// The mesh arrays as the binary readers fill them, from the `base` facets already there. The count
// is known: room for every facet is reserved once, then the arrays grow without zeroing, the new
// elements written once, by the conversion (the element after the last facet is zeroed, as growing
// would have left it). A read that stops early leaves them sized for the facets stored.
class Tableaux_Binaires {
  public:
    Tableaux_Binaires(Geometrie& G, std::uint64_t base) : G_(G), base_(base) {}

    std::uint64_t Base() const { return base_; }

    // Room for n facets more; the storage reserved, for the page helper.
    std::vector<Pages_Avance::Zone> Reserve(std::uint64_t n);
    // The arrays sized for n facets more, with the elements past those already written left unset.
    void Etend(std::uint64_t n);
    // The arrays sized for n facets more, exactly.
    void Dimensionne(std::uint64_t n);
    // The element after facet n's, in each array: (0, 0, 0) while it holds no facet.
    void Zero_Apres(std::uint64_t n);
    // Facet n's elements (counted after the base), which the arrays must hold.
    Destination_Facettes Destination(std::uint64_t n);

  private:
    std::int64_t Borne(std::uint64_t n) const { return static_cast<std::int64_t>(base_ + n); }

    Geometrie& G_;
    std::uint64_t base_;
};
