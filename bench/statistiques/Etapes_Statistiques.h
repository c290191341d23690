#pragma once
// The steps of the mesh's figures timed one by one, as Calcule_Statistiques runs them on the same
// threads: starting the team, the single pass over the facets (each block measured, then its edges
// matched), matching the edges across runs, and ending the team and giving the memory back. For
// reference, the measures alone over the same runs, in a pass of their own.

#include "model/Maillage.h"

#include <vector>

struct Durees_Etapes {
    double Equipe = 0.0;     // starting the threads
    double Mesures = 0.0;    // the measures alone (not part of the total)
    double Passe = 0.0;      // measures and edges within runs
    double Entre_Runs = 0.0; // edges across runs
    double Fin = 0.0;        // joining the threads, returning the memory
    double Total() const { return Equipe + Passe + Entre_Runs + Fin; }
};

Durees_Etapes Mesure_Etapes(const Geometrie& G);

// A table of the medians, in milliseconds.
void Ecrit_Etapes(const std::vector<Durees_Etapes>& tours);
