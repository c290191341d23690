#include "model/Statistiques/Statistiques_Maillage.h"

#include "model/Statistiques/Aretes.h"
#include "model/Statistiques/Mesures_Facettes.h"
#include "model/Statistiques/Vue_Facettes.h"

#include <cmath>

Point3D Dimensions(const Statistiques_Maillage& s) {
    if (!s.Boite_Definie) {
        return {};
    }
    return {s.Boite_Max.X - s.Boite_Min.X, s.Boite_Max.Y - s.Boite_Min.Y, s.Boite_Max.Z - s.Boite_Min.Z};
}

Statistiques_Maillage Calcule_Statistiques(const Geometrie& G) {
    const Vue_Facettes facettes = Vue_De(G);
    const Mesures_Facettes mesures = Mesure_Facettes(facettes);
    const Comptes_Aretes aretes = Compte_Aretes(facettes);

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

const Statistiques_Maillage& Statistiques_Memorisees::De(const Geometrie& G) {
    const Contenu c = Contenu_De(G);
    if (contenu_ != c) {
        statistiques_ = Calcule_Statistiques(G);
        contenu_ = c;
    }
    return statistiques_;
}
