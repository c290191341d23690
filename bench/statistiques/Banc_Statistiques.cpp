// nubrik-bench-statistiques: for each file, loads it as the viewer does and computes its figures,
// alternating the two round by round, and prints the median time of each, their ratio, and the
// memory the figures took: the peak resident size during the computation above the size before it,
// and the resident size after it. Then, in the same rounds, the steps of the computation one by one
// (Etapes_Statistiques.h), and their medians.
//
// Usage: nubrik-bench-statistiques [--runs N] [--ratio R] FILE...
// Exit status: 0 when every file loaded and its figures cost at most R (default 0.5) times its
// load and their memory at most what edge matching needs (24 bytes a facet) plus 16 MiB, with none
// kept after (1 MiB allowed); 1 when a target is missed; 2 for a usage error or a failed load.

#include "bench/statistiques/Etapes_Statistiques.h"
#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/Statistiques/Statistiques_Maillage.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes_Depuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A line "Nom:   1234 kB" of /proc/self/status, in bytes.
long long Statut_Octets(std::string_view nom) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.starts_with(nom) && ligne.size() > nom.size() && ligne[nom.size()] == ':') {
            return std::stoll(ligne.substr(nom.size() + 1)) * 1024;
        }
    }
    return -1;
}

// Makes the peak resident size start again from the current one.
bool Remet_Pic() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return static_cast<bool>(f);
}

bool Charge(const std::string& chemin) {
    Fenetre_Sans_Ecran fenetre;
    Init_Piece(Piece);
    Piece.Nom = Charger_STL(chemin, Piece.Geometrie, fenetre);
    if (!fenetre.Boites().empty()) {
        std::fprintf(stderr, "nubrik-bench-statistiques: %s: %s\n", chemin.c_str(),
                     fenetre.Boites().front().Texte.c_str());
        return false;
    }
    return true;
}

double Mio(long long octets) {
    return static_cast<double>(octets) / (1 << 20);
}

} // namespace

int main(int argc, char** argv) {
    int tours = 5;
    double ratio_max = 0.5;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if ((a == "--runs" || a == "--ratio") && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto r = a == "--runs" ? std::from_chars(v.data(), v.data() + v.size(), tours)
                                         : std::from_chars(v.data(), v.data() + v.size(), ratio_max);
            if (r.ec != std::errc() || tours < 1) {
                std::fprintf(stderr, "nubrik-bench-statistiques: bad value %s\n", argv[i]);
                return 2;
            }
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "usage: nubrik-bench-statistiques [--runs N] [--ratio R] FILE...\n");
            return 2;
        } else {
            fichiers.emplace_back(a);
        }
    }
    if (fichiers.empty()) {
        std::fprintf(stderr, "usage: nubrik-bench-statistiques [--runs N] [--ratio R] FILE...\n");
        return 2;
    }
    Demarre_Vue();
    bool atteint = true;
    for (const std::string& chemin : fichiers) {
        std::vector<double> chargements, calculs;
        std::vector<Durees_Etapes> etapes;
        long long avant = 0, pic = 0, apres = 0;
        Statistiques_Maillage s;
        for (int t = 0; t < tours; ++t) {
            // Alternated, each round starting with another one, so that drift hits all alike.
            for (int etape = 0; etape < 3; ++etape) {
                if ((etape + t) % 3 == 2) {
                    if (Piece.Geometrie.Nb_Facettes == 0.0 && !Charge(chemin)) {
                        return 2;
                    }
                    etapes.push_back(Mesure_Etapes(Piece.Geometrie));
                } else if ((etape + t) % 3 == 0) {
                    const auto debut = Horloge::now();
                    if (!Charge(chemin)) {
                        return 2;
                    }
                    chargements.push_back(Secondes_Depuis(debut));
                } else {
                    if (Piece.Geometrie.Nb_Facettes == 0.0 && !Charge(chemin)) {
                        return 2;
                    }
                    avant = Statut_Octets("VmRSS");
                    const bool pic_remis = Remet_Pic();
                    const auto debut = Horloge::now();
                    s = Calcule_Statistiques(Piece.Geometrie);
                    calculs.push_back(Secondes_Depuis(debut));
                    pic = pic_remis ? Statut_Octets("VmHWM") : -1;
                    apres = Statut_Octets("VmRSS");
                }
            }
        }
        const double charge = Mediane(chargements), calcul = Mediane(calculs);
        const double ratio = calcul / charge;
        const long long limite = 24LL * s.Nb_Facettes + (16LL << 20);
        const bool temps_ok = ratio <= ratio_max;
        const bool memoire_ok = pic >= 0 && pic - avant <= limite && apres - avant <= (1LL << 20);
        atteint = atteint && temps_ok && memoire_ok;
        std::printf("%s: %lld facets, median of %d runs, figures on %u threads\n", chemin.c_str(),
                    static_cast<long long>(s.Nb_Facettes), tours, Fils_Statistiques(Piece.Geometrie));
        std::printf("  load %.4f s, figures %.4f s: %.3f of the load, target <= %.2f: %s\n", charge, calcul,
                    ratio, ratio_max, temps_ok ? "PASS" : "FAIL");
        std::printf(
            "  resident before %.1f MiB, peak during +%.1f MiB (limit 24 B x facets + 16 MiB = %.1f MiB),"
            " after %+.1f MiB: %s\n",
            Mio(avant), Mio(pic - avant), Mio(limite), Mio(apres - avant), memoire_ok ? "PASS" : "FAIL");
        char volume[32] = "not given";
        if (s.Volume) {
            std::snprintf(volume, sizeof volume, "%.17g", *s.Volume);
        }
        std::printf("  area %.17g, volume %s, edges %lld (open %lld, non-manifold %lld, misoriented %lld)\n",
                    s.Aire, volume, static_cast<long long>(s.Aretes),
                    static_cast<long long>(s.Aretes_Ouvertes), static_cast<long long>(s.Aretes_Non_Manifold),
                    static_cast<long long>(s.Aretes_Mal_Orientees));
        Ecrit_Etapes(etapes);
    }
    return atteint ? 0 : 1;
}
