#pragma once
// Loads fixture bytes as the open command does (Init_Piece, then the reader with a headless
// window) and keeps what the user would see.

#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/STL_Lecture_Blocs.h"
#include "tests/support/Dossier_Temporaire.h"

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const Point3D& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ", " << p.Z << ")";
}

struct Chargement {
    std::string Nom;
    Fenetre_Sans_Ecran Fenetre;

    bool Echec() const { return !Fenetre.Boites().empty(); }
    std::string Titre() const { return Echec() ? Fenetre.Boites()[0].Titre : std::string(); }
    std::string Texte() const { return Echec() ? Fenetre.Boites()[0].Texte : std::string(); }
};

// The view is set up as the window's start-up leaves it, then the file is loaded into Piece.
inline void Charge_Chemin(const std::string& chemin, Chargement& c, std::size_t bloc = 0,
                          Options_Lecture options = {}) {
    Demarre_Vue();
    Init_Piece(Piece);
    c.Nom = bloc == 0 ? Charger_STL(chemin, Piece.Geometrie, c.Fenetre, options)
                      : Charger_STL_Blocs(chemin, Piece.Geometrie, c.Fenetre, bloc, options);
}

// The same in one call, for a file read whole.
inline Chargement Charge_Fichier(const std::string& chemin) {
    Chargement c;
    Charge_Chemin(chemin, c);
    return c;
}

// Element i of a mesh array, or a sentinel when the array is shorter.
inline Point3D Element(const Tableau_Points& t, std::size_t i) {
    return i < t.Taille() ? t.Donnees()[i] : Point3D{-777, -777, -777};
}

inline std::vector<Point3D> Elements(const Tableau_Points& t) {
    return std::vector<Point3D>(t.Donnees(), t.Donnees() + t.Taille());
}
