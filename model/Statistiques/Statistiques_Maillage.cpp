/*
 * Computes a mesh's figures on a team of threads and keeps them until the mesh changes.
 * Calcule_Statistiques views the geometry as raw facets, cuts them into runs, and lets each task
 * fill its own slots of `suites` while it matches edges. The edge counts and the combined slots
 * then fill one result, and the edge counts decide whether the volume is given.
 * Statistiques_Memorisees puts a key of array generations and facet count in front, so an
 * unchanged mesh costs a comparison.
 */
#include "model/Statistiques/Statistiques_Maillage.h"

#include "model/Fils_Paralleles.h"
#include "model/Statistiques/Aretes.h"
#include "model/Statistiques/Mesures_Facettes.h"
#include "model/Statistiques/Travail_Parallele.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each run of the single pass keeps a row of places by partition for the edges.
constexpr std::size_t Morceaux_Max = 512;
// A suite holds a whole number of matching blocks, so block boundaries can fall on suite
// boundaries and one measured block need not feed two slots.
static_assert(Facettes_Par_Suite % Appariement_Aretes::Facettes_Par_Bloc == 0);

} // namespace

// Rounds up twice: facets to suites, then suites to runs. For 1025 suites, (1025 + 511) / 512
// gives 3 suites per run, hence 342 runs; no facet still gives one suite, so the size is never
// zero.
std::size_t Facettes_Par_Morceau(std::size_t facettes) {
    const std::size_t suites = (facettes + Facettes_Par_Suite - 1) / Facettes_Par_Suite;
    return std::max<std::size_t>(1, (suites + Morceaux_Max - 1) / Morceaux_Max) * Facettes_Par_Suite;
}

Point3D Dimensions(const Statistiques_Maillage& s) {
    if (!s.Boite_Definie) {
        return {};
    }
    return {s.Boite_Max.X - s.Boite_Min.X, s.Boite_Max.Y - s.Boite_Min.Y, s.Boite_Max.Z - s.Boite_Min.Z};
}

unsigned Fils_Statistiques(const Geometrie& G) {
    const Vue_Facettes facettes = Vue_De(G);
    return Fils_Paralleles(facettes.Completes * 3 * sizeof(Point3D), Seuil_Paralleles_Standard, 0);
}

Statistiques_Maillage Calcule_Statistiques(const Geometrie& G, unsigned fils) {
    const Vue_Facettes facettes = Vue_De(G);
    const unsigned nb_fils = fils != 0 ? fils : Fils_Statistiques(G);
    const std::size_t par_morceau = Facettes_Par_Morceau(facettes.Completes);
    Appariement_Aretes appariement(facettes, par_morceau, nb_fils);
    std::vector<Mesures_Suite> suites((facettes.Completes + Facettes_Par_Suite - 1) / Facettes_Par_Suite);
    Comptes_Aretes aretes;
    {
        // Ended before the matching's memory goes back.
        Equipe_Fils equipe(nb_fils);
        // One pass over the facets, run by run: each block of a run measured, then its edges
        // matched while its corners are still in the core's cache.
        const Point3D origine = Origine_Volume(facettes);
        // A run is made of whole suites, so two tasks never write the same slot and `suites` needs
        // no lock.
        equipe.Execute(appariement.Nb_Morceaux(), [&](std::size_t m, unsigned fil) {
            appariement.Apparie_Morceau(m, fil, [&](std::size_t debut, std::size_t fin) {
                Mesure_Suite(facettes, debut, fin, origine, suites[debut / Facettes_Par_Suite]);
            });
        });
        aretes = appariement.Termine(equipe);
    }
    const Mesures_Facettes mesures = Combine_Mesures(facettes, suites);

    Statistiques_Maillage s;
    s.Nb_Facettes = static_cast<std::int64_t>(facettes.Nb_Facettes);
    s.Boite_Definie = mesures.Boite_Definie;
    s.Boite_Min = mesures.Boite_Min;
    s.Boite_Max = mesures.Boite_Max;
    s.Aire = mesures.Aire;
    s.Aretes = aretes.Aretes;
    s.Aretes_Ouvertes = aretes.Ouvertes;
    s.Aretes_Non_Manifold = aretes.Non_Manifold;
    s.Aretes_Mal_Orientees = aretes.Mal_Orientees;
    s.Facettes_Degenerees = mesures.Degenerees;
    s.Normales_Discordantes = mesures.Normales_Discordantes;

    if (s.Nb_Facettes == 0) {
        s.Raison = Raison_Sans_Volume::Sans_Facette;
    } else if (s.Aretes == 0) {
        s.Raison = Raison_Sans_Volume::Sans_Arete;
    } else if (s.Aretes_Ouvertes > 0) {
        s.Raison = Raison_Sans_Volume::Aretes_Ouvertes;
    } else if (s.Aretes_Non_Manifold > 0) {
        s.Raison = Raison_Sans_Volume::Aretes_Non_Manifold;
    } else if (s.Aretes_Mal_Orientees > 0) {
        s.Raison = Raison_Sans_Volume::Orientation_Incoherente;
    } else {
        s.Raison = Raison_Sans_Volume::Aucune;
        // A signed volume of -12.5 is given as 12.5 with Volume_Inverse true; in the other
        // branches Volume stays empty.
        s.Volume = std::fabs(mesures.Volume_Signe);
        s.Volume_Inverse = mesures.Volume_Signe < 0.0;
    }
    return s;
}

Statistiques_Memorisees::Contenu Statistiques_Memorisees::Contenu_De(const Geometrie& G) {
    return {G.Sommets.Generation(), G.Normales.Generation(), G.Nb_Facettes};
}

bool Statistiques_Memorisees::A_Calculer(const Geometrie& G) const {
    return contenu_ != Contenu_De(G);
}

// The key is stored only after the computation returns, so an exception there leaves the former
// figures with their former key. The reference is to the member: the next recomputation overwrites
// what it shows.
const Statistiques_Maillage& Statistiques_Memorisees::De(const Geometrie& G) {
    const Contenu c = Contenu_De(G);
    if (contenu_ != c) {
        statistiques_ = Calcule_Statistiques(G);
        contenu_ = c;
    }
    return statistiques_;
}
