// nubrik-bench-lecture [--fils N] [--morceau OCTETS] [--attente] [--unix] FILE: loads FILE as the
// viewer does (start-up view, Init_Piece, the reader, a headless panel) with the readers on N
// threads (1: the single-thread reading; default: as Charger_STL chooses), the ASCII runs of the
// given size, the loading thread waiting for each run with --attente and, with --unix, LF line
// ends accepted; prints {"facets": count, "failure": null or "failure"}. The run options are for
// looking into the parallel reading's balance.

#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Lecture_Blocs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Decoupe_Lecture decoupe;
    int i = 1;
    for (; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--fils" && i + 2 < argc) {
            decoupe.Binaire.Fils = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
            decoupe.Ascii.Fils = decoupe.Binaire.Fils;
        } else if (option == "--morceau" && i + 2 < argc) {
            decoupe.Ascii.Octets_Par_Morceau = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--attente") {
            decoupe.Ascii.Attente = true;
        } else if (option == "--unix") {
            decoupe.Options.Fins_Unix = true;
        } else {
            break;
        }
    }
    if (i + 1 != argc) {
        std::fprintf(stderr,
                     "usage: nubrik-bench-lecture [--fils N] [--morceau OCTETS] [--attente] [--unix] FILE\n");
        return 2;
    }
    Demarre_Vue();
    Init_Piece(Piece);
    Fenetre_Sans_Ecran fenetre;
    Piece.Nom = Charger_STL_Decoupe(argv[i], Piece.Geometrie, fenetre, decoupe);
    std::printf("{\"facets\": %lld, \"failure\": %s}\n", static_cast<long long>(Piece.Geometrie.Nb_Facettes),
                fenetre.Boites().empty() ? "null" : "\"failure\"");
    return 0;
}
