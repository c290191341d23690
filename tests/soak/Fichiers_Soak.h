#pragma once
// The files the soak opens: good meshes of 1 to 100k facets and a hostile set, written into a
// folder, each with what the window must show once it has been opened.

#include <string>
#include <vector>

struct Fichier_Soak {
    std::string Etiquette;  // short name for the report
    std::string Chemin;     // what the open dialog answers
    bool Bon = false;       // a good file: read whole, no box
    double Facettes = 0;    // Nb_Facettes after the open
    std::string Nom_Solide; // Piece.Nom after the open
    std::string Titre;      // the failure box's title, "" when no box is shown
    std::string Texte;      // the box's text when it is fixed, else ""
};

// Writes every file into `dossier` (which exists) and lists them; the missing path is listed and
// not written. The good file used for the memory check is the one labelled Fichier_Reference.
std::vector<Fichier_Soak> Ecrit_Fichiers_Soak(const std::string& dossier);

inline constexpr const char* Fichier_Reference = "bon_30000";
