#pragma once
// Loads a file as the viewer does: the start-up view state first, then the open command's load,
// with a headless message panel that never fills up and a failure box that records what it shows.

#include "model/Fenetre_Sans_Ecran.h"
#include "model/STL_Ascii.h"
#include "model/Statistiques/Statistiques_Maillage.h"

#include <optional>
#include <string>

struct Resultat_Chargement {
    Fenetre_Sans_Ecran Fenetre; // the panel's lines and the load's failure box, if any
    double Secondes = 0.0;      // wall time of the load
};

struct Resultat_Sauvegarde {
    bool Ecrit = false;
    Fenetre_Sans_Ecran Fenetre; // the writer's failure box, if any
};

// The start-up (Demarre_Vue), then Init_Piece, Charger_STL into Piece, the returned name into
// Piece.Nom and the colour (200, 100, 0).
Resultat_Chargement Charge_Comme_Le_Viewer(const std::string& chemin, Options_Lecture lecture = {});

struct Figures_Piece {
    Statistiques_Maillage Statistiques;
    double Secondes = 0.0; // wall time of the computation
};

// The figures of the loaded Piece.
Figures_Piece Mesure_Piece();

// Sauver_STL(chemin) of the loaded Piece.
Resultat_Sauvegarde Sauve(const std::string& chemin);
