#pragma once
// A large ASCII STL file read on several threads. The file is cut into runs of bytes (morceaux);
// each thread takes runs in file order, reads its run by position, with a margin after it, and
// reads the lines that start in it as the reader would from its first line start on (or from one
// of the next few lines where a stretch cannot start on the first): a line, or a facet line with
// the line after it and the vertex block that follows. It notes where its first steps start, then
// where one starts every so often (reprises), and keeps the facets, the boxes and the last triple
// it read. A thread stops its stretch, leaving the rest of the run to the reader, at anything
// whose outcome depends on what it cannot see or that does not simply add facets: a line longer
// than the reader holds, a line past its margin, the end of the file inside a step, a vertex block
// with no facet line, a vertex line that repeats the last triple, a value so large that the box's
// differences could overflow, any failure.
//
// The loading thread reads the header and then goes on as the reader does, never waiting for a
// thread; wherever its position is one of a ready run's starting points, the state of the reading
// there is the one the run's thread assumed, so it takes the run's facets from that point in one
// go (Applique_Morceau) and goes on at the end of the stretch. Everything else, failures included,
// it reads itself, in order, so that every result is the reader's. Runs in hand are bounded: a few
// per thread.

#include "geometry/Point3D.h"
#include "model/Facettes_Binaires.h"
#include "model/Lecture_Rapide/Pages_Avance.h"
#include "model/Maillage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

// Reads the triple of a facet or vertex line held in a buffer that follows it with its line end
// (or a NUL) and 15 readable bytes, as the ASCII reader does.
void Lire_Coordonnees_Tampon(std::string_view ligne, Point3D& P);

// How an ASCII read is cut. The standard values are those of Charger_STL; tests choose others so
// that runs meet every kind of boundary.
struct Decoupe_Ascii {
    std::uint64_t Octets_Par_Morceau = 0;    // 0: 2 MiB
    unsigned Fils = 0;                       // threads in all; 0: one per core, at most 8
    std::uint64_t Seuil_Octets = UINT64_MAX; // files from this size on; UINT64_MAX: 8 MiB
    std::uint64_t Marge_Octets = 0;          // read after a run; 0: five of the longest lines
    // The loading thread waits for each run it reaches rather than read on by itself, so that every
    // run is taken wherever it can be (tests: the threads' results are then met, not outrun).
    bool Attente = false;
    // When set, counts the stretches the loading thread took from the threads (tests).
    std::uint64_t* Etendues_Prises = nullptr;
};

// The threads a read of a file of `taille` bytes uses: 1 (the reader alone) below the threshold
// or on fewer than three cores.
unsigned Fils_Lecture_Ascii(const Decoupe_Ascii& decoupe, std::uint64_t taille);

struct Facette_Ascii {
    Point3D Normale;    // normalised
    Point3D Sommets[3]; // (0, 0, 0) without a vertex block
    Point3D Centre;
    bool Avec_Sommets;
};

// A starting point of a run: the offset of a line where a step starts, with the facets and the
// triples read before it in the run.
struct Reprise_Ascii {
    std::uint64_t Position;
    std::size_t Facettes;
    std::size_t Triplets;
};

struct Morceau_Ascii {
    // The first steps' starts, so that the reader coming from the run before meets one; then a
    // step's start every Pas_Reprises bytes, so that a reader that went on by itself into the run
    // meets one soon once the run is ready.
    static constexpr std::size_t Reprises_Tete = 8;
    static constexpr std::uint64_t Pas_Reprises = std::uint64_t{32} << 10;
    std::vector<Reprise_Ascii> Reprises; // in order
    std::vector<Boite_Facettes> Boites;  // the vertices from each starting point to the next
    std::vector<Facette_Ascii> Facettes;
    std::size_t Triplets = 0;
    Point3D Dernier;       // the last triple read
    std::uint64_t Fin = 0; // the offset after the stretch's last step
};

// When `position` is a starting point of `m` and the mesh can take its facets as the reader would
// store them, stores them (arrays, count, box, P) and returns the offset the reading goes on
// from; 0 otherwise, with nothing changed.
std::uint64_t Applique_Morceau(const Morceau_Ascii& m, std::uint64_t position, Geometrie& G,
                               Pages_Avance& pages, Point3D& P);

class Lecture_Ascii_Parallele {
  public:
    // Starts fils - 1 threads over the open descriptor, which must outlive this object.
    Lecture_Ascii_Parallele(int fd, std::uint64_t taille, unsigned fils, const Decoupe_Ascii& decoupe);
    // Stops the threads and waits for them.
    ~Lecture_Ascii_Parallele();
    Lecture_Ascii_Parallele(const Lecture_Ascii_Parallele&) = delete;
    Lecture_Ascii_Parallele& operator=(const Lecture_Ascii_Parallele&) = delete;

    // The run that may have a starting point at `position`, which only grows from call to call.
    // The runs whose starting points all lie before are let go. nullptr when none, or when the
    // run is not read yet: the reader then reads on by itself rather than wait (unless told to).
    const Morceau_Ascii* Pour(std::uint64_t position);
    // The loading thread took a stretch (counted where the cut asks for it).
    void Prise() {
        if (prises_ != nullptr) {
            *prises_ += 1;
        }
    }

  private:
    void Travaille();
    void Analyse(std::uint64_t k, std::vector<char>& tampon, Morceau_Ascii& m) const;
    // The loading thread goes past run k, the current one, and lets its result go.
    void Passe(std::uint64_t k);

    const int fd_;
    const std::uint64_t taille_;
    const std::uint64_t par_morceau_;
    const std::uint64_t marge_;
    const std::uint64_t morceaux_;
    const std::uint64_t fenetre_; // runs ahead of the loading thread at most
    const bool attente_;
    std::uint64_t* const prises_;
    // By run: the result, stored by its thread under the lock as it marks the run ready, unless the
    // loading thread is past it; then the loading thread's, which lets it go once past. So a result
    // is never left behind the loading thread, and those kept are at most the window's.
    std::vector<std::unique_ptr<Morceau_Ascii>> faits_;
    std::unique_ptr<std::atomic<bool>[]> prets_;
    std::atomic<std::uint64_t> courant_{0}; // the run the loading thread is at; changed under the lock
    std::mutex verrou_;
    std::condition_variable signal_; // to the threads: the window moved, or stop
    std::condition_variable pret_;   // to the loading thread, when it waits: a run is ready
    std::uint64_t prochain_ = 0;     // the next run a thread takes
    bool arret_ = false;
    std::vector<std::thread> fils_;
};
