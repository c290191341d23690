/*
 * Loads a file into the global Piece and copies what the load left there, in the view globals and
 * in a windowless window, into a self-contained Resultat_Lecture. Since each load reuses those
 * globals, the result must be taken before the next one starts. Two such results are then compared
 * field by field, and the first mismatch comes back as a short text.
 */
#include "tests/model/Comparaison_Lectures.h"

#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"

#include <cstring>

namespace {

// Copies the elements, so the result still holds them once Piece is loaded again.
std::vector<Point3D> Elements(const Tableau_Points& t) {
    return std::vector<Point3D>(t.Donnees(), t.Donnees() + t.Taille());
}

// With ==, 0.0 would equal -0.0 and a NaN would differ from itself; comparing bytes reverses both.
bool Memes_Bits(const Point3D& a, const Point3D& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

Resultat_Lecture Charge_Decoupe(const std::string& chemin, const Decoupe_Binaire& binaire) {
    Demarre_Vue();
    Init_Piece(Piece);
    Fenetre_Sans_Ecran fenetre;
    Decoupe_Lecture decoupe;
    decoupe.Binaire = binaire;
    Resultat_Lecture r;
    r.Nom = Charger_STL_Decoupe(chemin, Piece.Geometrie, fenetre, decoupe);
    r.Nb_Facettes = Piece.Geometrie.Nb_Facettes;
    r.Normales = Elements(Piece.Geometrie.Normales);
    r.Centres = Elements(Piece.Geometrie.Centres);
    r.Sommets = Elements(Piece.Geometrie.Sommets);
    r.Min = Enc_Min;
    r.Max = Enc_Max;
    r.Vue = Vue_Courante;
    r.Lignes = fenetre.Lignes();
    for (const auto& b : fenetre.Boites()) {
        r.Boites.push_back(b.Titre + " | " + b.Texte);
    }
    return r;
}

// Name and count come first, then arrays, box, view, lines and failure box; an empty string means
// that all agree.
std::string Difference_Lectures(const Resultat_Lecture& a, const Resultat_Lecture& b) {
    if (a.Nom != b.Nom) {
        return "name";
    }
    if (a.Nb_Facettes != b.Nb_Facettes) {
        return "count " + std::to_string(a.Nb_Facettes) + " / " + std::to_string(b.Nb_Facettes);
    }
    const auto tableau = [](const char* nom, const std::vector<Point3D>& x, const std::vector<Point3D>& y) {
        if (x.size() != y.size()) {
            return std::string(nom) + " size";
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!Memes_Bits(x[i], y[i])) {
                return std::string(nom) + " element " + std::to_string(i);
            }
        }
        return std::string();
    };
    for (const std::string& d :
         {tableau("normals", a.Normales, b.Normales), tableau("centres", a.Centres, b.Centres),
          tableau("vertices", a.Sommets, b.Sommets)}) {
        if (!d.empty()) {
            return d;
        }
    }
    if (!Memes_Bits(a.Min, b.Min) || !Memes_Bits(a.Max, b.Max)) {
        return "box";
    }
    if (!(a.Vue == b.Vue)) {
        return "view";
    }
    if (a.Lignes != b.Lignes) {
        return "progress lines";
    }
    if (a.Boites != b.Boites) {
        return "failure box: " + (a.Boites.empty() ? "none" : a.Boites[0]) + " / " +
               (b.Boites.empty() ? "none" : b.Boites[0]);
    }
    return "";
}

Decoupe_Binaire Sequentielle() {
    Decoupe_Binaire d;
    d.Fils = 1;
    return d;
}

// A zero threshold lets even the smallest generated files go parallel; 70 facets at 9 a run make 8
// runs, the last of 7.
Decoupe_Binaire Parallele(std::uint64_t par_morceau, unsigned fils) {
    Decoupe_Binaire d;
    d.Seuil_Octets = 0;
    d.Facettes_Par_Morceau = par_morceau;
    d.Fils = fils;
    return d;
}
