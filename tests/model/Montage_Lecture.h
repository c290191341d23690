#pragma once
// Loads fixture bytes as the open command does (Init_Piece, then the reader with a headless
// window) and keeps what the user would see.

#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/STL_Lecture_Blocs.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

inline void PrintTo(const Point3D& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ", " << p.Z << ")";
}

// A scratch folder removed with its files at the end of the test.
class Dossier_Essai {
  public:
    Dossier_Essai() {
        char modele[] = "/tmp/nubrik-lecture-XXXXXX";
        chemin_ = mkdtemp(modele);
    }
    ~Dossier_Essai() {
        for (const std::string& f : fichiers_) {
            std::remove(f.c_str());
        }
        rmdir(chemin_.c_str());
    }
    Dossier_Essai(const Dossier_Essai&) = delete;
    Dossier_Essai& operator=(const Dossier_Essai&) = delete;

    const std::string& Chemin() const { return chemin_; }

    std::string Ecrit(const std::string& nom, const std::string& octets) {
        const std::string chemin = chemin_ + "/" + nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        fichiers_.push_back(chemin);
        return chemin;
    }

  private:
    std::string chemin_;
    std::vector<std::string> fichiers_;
};

struct Chargement {
    std::string Nom;
    Fenetre_Sans_Ecran Fenetre;

    bool Echec() const { return !Fenetre.Boites().empty(); }
    std::string Titre() const { return Echec() ? Fenetre.Boites()[0].Titre : std::string(); }
    std::string Texte() const { return Echec() ? Fenetre.Boites()[0].Texte : std::string(); }
};

// The view is set up as the window's start-up leaves it, then the file is loaded into Piece.
inline void Charge_Chemin(const std::string& chemin, Chargement& c, std::size_t bloc = 0) {
    Grille_Taille = 0;
    Reset_Vue();
    Init_Piece(Piece);
    c.Nom = bloc == 0 ? Charger_STL(chemin, Piece.Geometrie, c.Fenetre)
                      : Charger_STL_Blocs(chemin, Piece.Geometrie, c.Fenetre, bloc);
}

// Element i of a mesh array, or a sentinel when the array is shorter.
inline Point3D Element(const Tableau_Points& t, std::size_t i) {
    return i < t.Taille() ? t.Donnees()[i] : Point3D{-777, -777, -777};
}

inline std::vector<Point3D> Elements(const Tableau_Points& t) {
    return std::vector<Point3D>(t.Donnees(), t.Donnees() + t.Taille());
}
