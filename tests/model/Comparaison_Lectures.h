#pragma once
// Two loads of one file compared in everything they leave: the name, the arrays bit for bit (signs
// of zero included), the box, the view, the progress lines and the failure box. The parallel
// binary reader is checked against the block-by-block one this way.

#include "geometry/Point3D.h"
#include "model/Etat_Vue.h"
#include "model/STL_Lecture_Blocs.h"

#include <string>
#include <vector>

struct Resultat_Lecture {
    std::string Nom;
    double Nb_Facettes = 0;
    std::vector<Point3D> Normales, Centres, Sommets;
    Point3D Min, Max;
    Etat_Vue Vue;
    std::vector<std::string> Lignes;
    std::vector<std::string> Boites; // title | text
};

// Loads the file into Piece as the open command does, cut as `binaire` says.
Resultat_Lecture Charge_Decoupe(const std::string& chemin, const Decoupe_Binaire& binaire);

// The first difference, empty when none.
std::string Difference_Lectures(const Resultat_Lecture& a, const Resultat_Lecture& b);

// The block-by-block reader, and the parallel one on every file with `par_morceau` facets a run.
Decoupe_Binaire Sequentielle();
Decoupe_Binaire Parallele(std::uint64_t par_morceau, unsigned fils);
