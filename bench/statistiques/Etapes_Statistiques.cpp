/*
 * Times the steps with one running clock and prints their medians over several rounds.
 * Mesure_Etapes prepares the view, the thread count and the result slots before the clock starts;
 * from then on each reading closes one step and opens the next. Ecrit_Etapes takes the collected
 * rounds and reduces them to one line.
 */
#include "bench/statistiques/Etapes_Statistiques.h"

#include "model/Statistiques/Aretes.h"
#include "model/Statistiques/Mesures_Facettes.h"
#include "model/Statistiques/Statistiques_Maillage.h"
#include "model/Statistiques/Travail_Parallele.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Horloge = std::chrono::steady_clock;

// Moves debut to the very instant it has just read, so successive calls measure adjoining
// intervals with no gap between them.
double Secondes_Depuis(Horloge::time_point& debut) {
    const auto maintenant = Horloge::now();
    const double s = std::chrono::duration<double>(maintenant - debut).count();
    debut = maintenant;
    return s;
}

// Works on its own copy because sorting reorders it. An even count averages the two middle values:
// 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

Durees_Etapes Mesure_Etapes(const Geometrie& G) {
    Durees_Etapes d;
    const Vue_Facettes f = Vue_De(G);
    const unsigned fils = Fils_Statistiques(G);
    const std::size_t par_morceau = Facettes_Par_Morceau(f.Completes);
    const Point3D origine = Origine_Volume(f);
    // Rounds up so that a shorter last run has a slot too: with runs of 4 facets, 10 facets give
    // (10 + 3) / 4 = 3 slots.
    std::vector<Mesures_Suite> suites((f.Completes + Facettes_Par_Suite - 1) / Facettes_Par_Suite);
    auto debut = Horloge::now();
    {
        // Held in an optional declared outside the team's block, so that it outlives the threads
        // using it and can be released at a chosen moment. Its construction counts in the first
        // step.
        std::optional<Appariement_Aretes> appariement;
        appariement.emplace(f, par_morceau, fils);
        {
            Equipe_Fils equipe(fils);
            d.Equipe = Secondes_Depuis(debut);
            equipe.Execute(suites.size(), [&](std::size_t i, unsigned) {
                const std::size_t premiere = i * Facettes_Par_Suite;
                Mesure_Suite(f, premiere, std::min(f.Completes, premiere + Facettes_Par_Suite), origine,
                             suites[i]);
            });
            d.Mesures = Secondes_Depuis(debut);
            // Clears what the reference pass wrote, so the timed pass starts from fresh slots.
            std::fill(suites.begin(), suites.end(), Mesures_Suite{});
            equipe.Execute(appariement->Nb_Morceaux(), [&](std::size_t m, unsigned fil) {
                appariement->Apparie_Morceau(m, fil, [&](std::size_t premiere, std::size_t fin) {
                    // The block's first facet gives its slot, so blocks must not share a run.
                    Mesure_Suite(f, premiere, fin, origine, suites[premiere / Facettes_Par_Suite]);
                });
            });
            d.Passe = Secondes_Depuis(debut);
            appariement->Termine(equipe);
            d.Entre_Runs = Secondes_Depuis(debut);
        }
        // The team has already ended at the brace above, so Fin covers both endings.
        appariement.reset();
        d.Fin = Secondes_Depuis(debut);
    }
    return d;
}

void Ecrit_Etapes(const std::vector<Durees_Etapes>& tours) {
    const auto mediane = [&](double Durees_Etapes::*champ) {
        std::vector<double> v;
        for (const Durees_Etapes& d : tours) {
            v.push_back(d.*champ);
        }
        return 1000.0 * Mediane(v);
    };
    // The median of the totals is not the sum of the medians: rounds of 1 + 5, 2 + 1 and 9 + 2
    // have step medians 2 and 2, but a median total of 6.
    std::vector<double> totaux;
    for (const Durees_Etapes& d : tours) {
        totaux.push_back(d.Total());
    }
    std::printf("  steps, median ms: threads started %.2f | one pass: measures and edges within runs %.2f"
                " | edges across runs %.2f | threads ended, memory returned %.2f | total %.2f"
                " (measures alone, for reference: %.2f)\n",
                mediane(&Durees_Etapes::Equipe), mediane(&Durees_Etapes::Passe),
                mediane(&Durees_Etapes::Entre_Runs), mediane(&Durees_Etapes::Fin), 1000.0 * Mediane(totaux),
                mediane(&Durees_Etapes::Mesures));
}
