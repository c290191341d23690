#pragma once
// The facet records of a large binary STL file read and converted on several threads: the records
// are cut into runs of facets (morceaux) that the threads take in file order, each reading its run
// by position into a buffer of its own and converting it straight into its place in the mesh
// arrays. The calling thread takes runs too, then waits for the others, then goes over what each
// run gave in file order, as the block-by-block reader goes over its blocks: the boxes reported,
// the facets counted, and the first run that stopped (a read error, a non-finite value, fewer
// bytes than the file was said to hold) stops the whole read there. The threads skip the runs
// after one that stopped; none is left running when the read returns.

#include "model/Facettes_Binaires.h"
#include "model/Fils_Paralleles.h"

#include <cstdint>
#include <exception>

// How a binary read is cut. The standard values are those of Charger_STL; tests choose others so
// that runs and threads meet every kind of boundary.
struct Decoupe_Binaire {
    std::uint64_t Facettes_Par_Morceau = 0;  // 0: about 1 MiB of records
    unsigned Fils = 0;                       // threads in all; 0: one per core, at most Fils_Max
    std::uint64_t Seuil_Octets = UINT64_MAX; // records from this size on go to the threads;
                                             // UINT64_MAX: the standard threshold
    static constexpr unsigned Fils_Max = Fils_Paralleles_Max;
    static constexpr std::uint64_t Seuil_Standard = Seuil_Paralleles_Standard;
};

// The threads a read of `octets` bytes of records uses (Fils_Paralleles.h): 1, the block-by-block
// reader, below the threshold or on fewer than three cores.
unsigned Fils_Lecture_Binaire(const Decoupe_Binaire& decoupe, std::uint64_t octets);

// Where a parallel read stopped.
struct Arret_Binaire {
    enum class Cause { Aucune, Erreur_Lecture, Non_Fini, Courte, Exception };
    Cause Quoi = Cause::Aucune;
    int Partie = 0;               // for Non_Fini, as in Bilan_Conversion
    std::exception_ptr Exception; // for Exception: what the conversion threw
};

// Reads the `a_lire` records after the header of the open descriptor `fd` into `t` (which the
// caller has reserved and grown to hold them) with `fils` threads, the calling one included.
// The global bounding box is widened with the facets counted; `lues` counts them. Returns where
// the read stopped; the caller turns that into its failure.
Arret_Binaire Lit_Binaire_Parallele(int fd, std::uint64_t a_lire, Tableaux_Binaires& t, std::uint64_t& lues,
                                    unsigned fils, std::uint64_t par_morceau);
