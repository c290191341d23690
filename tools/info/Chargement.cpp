/*
 * Loads, measures and saves the one shared Piece. Charge_Comme_Le_Viewer fills it, so that call
 * comes before Mesure_Piece and Sauve, which take no part as argument.
 */
#include "tools/info/Chargement.h"

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"

#include <chrono>

Resultat_Chargement Charge_Comme_Le_Viewer(const std::string& chemin, Options_Lecture lecture) {
    Demarre_Vue();

    Resultat_Chargement r;
    // Started after Demarre_Vue, so the time covers Init_Piece and the reading but not the
    // start-up.
    const auto debut = std::chrono::steady_clock::now();
    Init_Piece(Piece);
    Piece.Nom = Charger_STL(chemin, Piece.Geometrie, r.Fenetre, lecture);
    r.Secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    Piece.Couleur = Couleur{200, 100, 0};
    return r;
}

Figures_Piece Mesure_Piece() {
    Figures_Piece f;
    const auto debut = std::chrono::steady_clock::now();
    f.Statistiques = Calcule_Statistiques(Piece.Geometrie);
    f.Secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    return f;
}

Resultat_Sauvegarde Sauve(const std::string& chemin) {
    Resultat_Sauvegarde r;
    r.Ecrit = Sauver_STL(chemin, r.Fenetre);
    return r;
}
