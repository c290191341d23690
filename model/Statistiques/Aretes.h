#pragma once
// The edges of the mesh, matched exactly: how many facets use each one and in which direction.
//
// Two corners are the same vertex when their coordinates have the same 64-bit double bits, -0 and
// +0 being the same value (the mesh stores doubles; nothing is rounded or welded by a distance). An
// edge is its two ends, the smaller by their bits first; two uses are of the same edge when those
// 48 bytes are equal. A facet with two corners at the same vertex has no edge of its own (its edges
// either have one end or are used once each way by the facet itself) and is left out; the facet
// measures count it among the degenerate ones.
//
// An edge used by one facet only is open, by three or more non-manifold; one used by two facets in
// the same direction shows the two facets wound against each other (inconsistent orientation).
//
// How, in two steps:
// 1. Run by run of facets (morceaux), each by one thread: the facets of a run go by blocks of
//    consecutive ones, whose uses are matched in a table that stays in the core's cache, by a
//    64-bit hash of their two ends (the same for both directions) and then by the ends' bits. Each
//    distinct edge of a run gives one record: 30 more bits of its hash, how the run uses it (once,
//    twice each way, twice the same way, three times or more) and the place of one of its uses.
//    An edge used once stays in the table for the next block of the run, where the facet beside it
//    usually is. The records of a run are placed by partition (the hash's top bits).
// 2. Partition by partition, each by one thread: the records of every run. A record whose first
//    bits of hash no other record of the partition has is an edge of its own, counted by its use
//    without reading a corner; the few others are ordered by their 30 bits, and those that share
//    them are told apart by the ends' bits and combined.
// Each use is in one record, and records of the same edge are always combined: which uses step 1
// finds together changes the work of step 2, never the counts, which do not depend on the order
// in which runs and partitions are worked on, nor on the number of threads.
//
// Memory, while the edges are matched: 8 bytes a record (at most one for each edge use, 24 bytes
// a facet; about 12 for a mesh whose neighbouring facets come close together in the file), a table
// of each run's places by partition, and storage of each thread (its table, a run's distinct
// edges, 16 bytes each); all mapped for the computation and returned at its end.

#include "model/Statistiques/Travail_Parallele.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct Comptes_Aretes {
    std::int64_t Aretes = 0;            // distinct edges
    std::int64_t Ouvertes = 0;          // used by one facet
    std::int64_t Non_Manifold = 0;      // used by three facets or more
    std::int64_t Mal_Orientees = 0;     // used by two facets in the same direction
    std::int64_t Facettes_Ecrasees = 0; // facets left out: two corners at the same vertex
};

// The matching of the edges of the facets whose corners are stored (the first
// facettes.Completes), for one computation.
class Appariement_Aretes {
  public:
    // Facets per block of the first step; the runs hold whole blocks.
    static constexpr std::size_t Facettes_Par_Bloc = 4096;

    // Runs of `par_morceau` facets (a multiple of Facettes_Par_Bloc), the last one shorter, worked
    // on by threads 0..fils-1. Memory exhausted: std::bad_alloc.
    Appariement_Aretes(const Vue_Facettes& facettes, std::size_t par_morceau, unsigned fils);
    ~Appariement_Aretes();
    Appariement_Aretes(const Appariement_Aretes&) = delete;
    Appariement_Aretes& operator=(const Appariement_Aretes&) = delete;

    std::size_t Nb_Morceaux() const noexcept;

    // Step 1 for run m, by thread `fil`; avant_bloc(debut, fin) is called with each block of its
    // facets, in order, just before their edges are matched (while they are read anyway, the
    // caller may measure them). Each run once, in any order, on any thread.
    void Apparie_Morceau(std::size_t m, unsigned fil,
                         const std::function<void(std::size_t debut, std::size_t fin)>& avant_bloc);

    // Step 2, once every run is done, on the threads of `equipe` (at most as many as given to the
    // constructor). The memory goes back when the matching is destroyed: better once the threads
    // have ended, as the system then has no other core to tell.
    Comptes_Aretes Termine(Equipe_Fils& equipe);

  private:
    struct Etat;
    std::unique_ptr<Etat> etat_;
};
