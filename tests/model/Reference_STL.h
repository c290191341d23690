#pragma once
// A plain reference reader for ASCII STL, written to be obviously right rather than fast: the
// whole file in a string, split into lines, each rule applied literally with std::string and
// strtod. The tests and the fuzz target compare the real reader against it.

#include "geometry/Point3D.h"

#include <optional>
#include <string>
#include <vector>

struct Lecture_Reference {
    std::string Nom;
    double Nb_Facettes = 0.0;
    std::vector<Point3D> Normales{Point3D{}};
    std::vector<Point3D> Centres{Point3D{}};
    std::vector<Point3D> Sommets{Point3D{}};
    Point3D Enc_Min;
    Point3D Enc_Max;
    std::vector<std::string> Lignes;
    std::optional<std::string> Titre_Boite;
    std::optional<std::string> Texte_Boite;
};

// Reads `contenu` as the file `chemin` would be read. Uses the global bounding box and view state
// (Init_Piece's empty box first, then Maj_Encombrement and Maj_Param_Visu), and leaves the box in
// Enc_Min/Enc_Max as well as in the result.
Lecture_Reference Lit_Reference(const std::string& contenu, const std::string& chemin);

// The file as read with LF line ends accepted: its CR LF spelling, a CR put before each LF that
// does not follow one.
std::string En_CRLF(const std::string& contenu);

// The number reading, literally: skipped characters removed, then the longest number, read by
// strtod in the C locale.
double Nombre_Reference(const std::string& texte);

// Empty when the real reader's result (Piece's geometry and name, the globals, the recorded
// window) equals the reference; otherwise the first difference, for the failure message.
class Fenetre_Sans_Ecran;
struct Maillage;
std::string Difference_Reference(const Lecture_Reference& attendu, const std::string& nom,
                                 const Maillage& piece, const Fenetre_Sans_Ecran& fenetre);
