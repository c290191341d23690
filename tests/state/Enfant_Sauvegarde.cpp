// The child process of the kill test: makes a mesh of N facets, writes one byte on its standard
// output to say it is about to save, saves the mesh to PATH once, and exits 0 when it was saved.
// usage: enfant_sauvegarde PATH N sans-nom|nomme

#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ecriture_Temporaire.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    const Temporaire mode = std::string(argv[3]) == "nomme" ? Temporaire::Nomme : Temporaire::Sans_Nom;
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    G.Nb_Facettes = static_cast<double>(n);
    G.Normales.Redimensionne(n);
    G.Centres.Redimensionne(n);
    G.Sommets.Redimensionne(3 * n);
    for (long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        G.Normales[i] = {0, 0, 1};
        G.Sommets[3 * i] = {x / 7, x / 11, x / 13};
        G.Sommets[3 * i + 1] = {x / 17, -x / 19, x / 23};
        G.Sommets[3 * i + 2] = {-x / 29, x / 31, x / 37};
    }
    if (::write(1, "p", 1) != 1) {
        return 2;
    }
    Fenetre_Sans_Ecran fenetre;
    return Sauver_STL_Avec(argv[1], fenetre, mode) ? 0 : 1;
}
