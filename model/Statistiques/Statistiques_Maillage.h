#pragma once
// The figures of a mesh: facet count, box and dimensions, surface area, enclosed volume, and its
// defects (open, non-manifold and misoriented edges, degenerate facets, stored normals that
// disagree with the corners). The rules are in Mesures_Facettes.h (area, volume, degenerate
// facets, normals) and Aretes.h (edges, matched by the exact bits of their corners' doubles).
//
// One pass over fixed runs of facets measures them and matches their edges inside each run, a
// second one matches the edges across runs; both on a few threads (Fils_Paralleles.h), with the
// runs' results combined in order: the figures are the same on every run, whatever the number of
// threads. Memory beyond the mesh: what matching the edges needs (Aretes.h), returned when the
// computation ends.

#include "geometry/Point3D.h"
#include "model/Maillage.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Why the enclosed volume is not given; the first that applies, in this order.
enum class Raison_Sans_Volume {
    Aucune,                 // the volume is given
    Sans_Facette,           // no facet at all
    Sans_Arete,             // facets, but none with three distinct corners
    Aretes_Ouvertes,        // the mesh is not closed
    Aretes_Non_Manifold,    // an edge is shared by three facets or more
    Orientation_Incoherente // two facets that share an edge run it the same way
};

struct Statistiques_Maillage {
    std::int64_t Nb_Facettes = 0;
    bool Boite_Definie = false; // false when no facet has its three corners stored
    Point3D Boite_Min;          // the box of the facets' corners
    Point3D Boite_Max;
    double Aire = 0.0;
    // Given for a closed, consistently oriented mesh: every edge used by exactly two facets, once
    // in each direction. Its absolute value; Volume_Inverse when the facets turn clockwise seen
    // from outside (normals by the right-hand rule pointing in).
    std::optional<double> Volume;
    bool Volume_Inverse = false;
    Raison_Sans_Volume Raison = Raison_Sans_Volume::Sans_Facette;
    std::int64_t Aretes = 0;
    std::int64_t Aretes_Ouvertes = 0;
    std::int64_t Aretes_Non_Manifold = 0;
    std::int64_t Aretes_Mal_Orientees = 0;
    std::int64_t Facettes_Degenerees = 0;
    std::int64_t Normales_Discordantes = 0;
};

// The box's size along X, Y and Z; (0, 0, 0) without a box.
Point3D Dimensions(const Statistiques_Maillage& s);

// Computes every figure of G on `fils` threads in all, or, for 0, on those Fils_Statistiques
// gives. Memory exhausted: std::bad_alloc, G untouched.
Statistiques_Maillage Calcule_Statistiques(const Geometrie& G, unsigned fils = 0);

// The threads the figures of G use by default: as a reader over the bytes of its corners, so none
// for a small mesh and none on two cores.
unsigned Fils_Statistiques(const Geometrie& G);

// The facets of each run of the single pass over `facettes` facets: whole runs of the area and
// volume sums (Mesures_Facettes.h), at most 512 runs.
std::size_t Facettes_Par_Morceau(std::size_t facettes);

// The figures of a geometry kept once computed: asked again for the same content, they are not
// computed again. The content is told by the arrays' generations (Tableau_Points.h) and the
// facet count, so a new load, even of the same file, is a new content.
class Statistiques_Memorisees {
  public:
    const Statistiques_Maillage& De(const Geometrie& G);
    // True when De(G) would compute.
    bool A_Calculer(const Geometrie& G) const;

  private:
    struct Contenu {
        Tableau_Points::Generation_Elements Sommets, Normales;
        double Nb_Facettes = 0.0;
        friend bool operator==(const Contenu&, const Contenu&) = default;
    };
    static Contenu Contenu_De(const Geometrie& G);

    std::optional<Contenu> contenu_;
    Statistiques_Maillage statistiques_;
};
