#pragma once
// Charger_STL with a chosen block size for the ASCII reader, so that tests and the fuzz target can
// put block boundaries anywhere (inside words, between a CR and its LF). Charger_STL reads 1 MiB
// blocks; the binary reader's blocks do not depend on it. Charger_STL_Decoupe also chooses how
// either reader cuts a file between threads (the threshold, the runs, the threads).

#include "model/Fenetre_Modele.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/STL_Ascii_Parallele.h"
#include "model/STL_Binaire_Parallele.h"

#include <cstddef>
#include <string>
#include <string_view>

std::string Charger_STL_Blocs(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                              std::size_t taille_bloc, Options_Lecture options = {});

struct Decoupe_Lecture {
    std::size_t Taille_Bloc = 0; // the ASCII reader's block; 0: the standard one
    Decoupe_Binaire Binaire;
    Decoupe_Ascii Ascii;
    Options_Lecture Options;
};

std::string Charger_STL_Decoupe(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                                const Decoupe_Lecture& decoupe);
