#pragma once
// The soak driver: a seeded random stream of what a user does to the real window (real Qt input
// events on the view and the controls, the menu commands, resizes, minimise and restore, opens of
// good and hostile files), each action followed by the checks of what the window must show.

#include "tests/soak/Fichiers_Soak.h"
#include "tests/support/Dialogues_Test.h"

#include <QPointF>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class FrmVisu;

struct Compteurs_Soak {
    long Evenements = 0;        // Qt input events sent (each press, release, move, key press...)
    long Commandes = 0;         // menu commands run
    long Actions = 0;           // actions of the stream
    long Ouvertures_Bonnes = 0; // opens of good files
    long Ouvertures_Hostiles = 0;
    long Ouvertures_Annulees = 0;
    long Boites = 0;   // modal boxes answered
    long Couleurs = 0; // colour dialogs answered
    std::uint64_t Rss_Pic = 0;
    std::uint64_t Rss_Reference_Premiere = 0; // after the first reopen of the reference file
    std::uint64_t Rss_Reference_Max = 0;
    // Bytes allocated after a reopen, by display mode (1 to 3): the software rasteriser keeps the
    // bins of its last frames, and their size follows what those frames drew. Now and then one
    // reopen finds them larger for a while; the check takes the least of the mode's last three.
    std::uint64_t Tas_Reference_Premier[4] = {};
    std::uint64_t Tas_Reference_Max[4] = {};
    std::uint64_t Tas_Reference_Plancher_Max[4] = {}; // highest least-of-three
    long Reouvertures_Reference = 0;
};

class Pilote_Soak {
  public:
    Pilote_Soak(FrmVisu& fenetre, Dialogues_Test& dialogues, std::vector<Fichier_Soak> fichiers,
                std::uint32_t graine, std::uint64_t tolerance_rss);

    // Restricts the stream to one kind of action, named as Nom_Action names it (to reproduce a
    // finding with fewer actions); false for an unknown name.
    bool Restreint(const std::string& action);
    // How far the bytes allocated after a reopen of the reference file may exceed their value after
    // the first.
    void Fixe_Tolerance_Tas(std::uint64_t octets) { tolerance_tas_ = octets; }
    // Pauses `ms` milliseconds after each pointer move (0: none).
    void Fixe_Cadence(int ms) { cadence_ms_ = ms; }

    // Opens every file once, then runs random actions until `duree` has passed or a check fails.
    // True when every check held.
    bool Lance(std::chrono::seconds duree);
    // Quits through the "&Quiter" command and checks that the context is released.
    bool Quitte();

    const Compteurs_Soak& Compteurs() const { return compteurs_; }
    // What the driver is doing, for the watchdog: safe to call from another thread.
    std::string Decrit() const;
    // The first failed check, "" while none has failed.
    const std::string& Echec() const { return echec_; }

  private:
    enum Action : int {
        Survol,
        Glisser,
        Double_Clic,
        Touche,
        Option,
        Case_Grille,
        Curseur,
        Barre,
        Redimensionne,
        Minimise,
        Vue_Dessus,
        Couleur_Piece,
        Ouvre,
        Nombre_Actions
    };
    static const char* Nom_Action(int a);

    void Execute(Action a);
    void Fait_Survol();
    void Fait_Glisser();
    void Fait_Double_Clic();
    void Fait_Touche();
    void Fait_Option();
    void Fait_Case_Grille();
    void Fait_Curseur();
    void Fait_Barre();
    void Fait_Redimensionne();
    void Fait_Minimise();
    void Fait_Vue_Dessus();
    void Fait_Couleur();
    // Opens f through the open command and checks what it shows; null: the dialog is cancelled.
    // The reference file is opened twice and the memory measured after the second.
    void Ouvre_Fichier(const Fichier_Soak* f, bool mesure = true);
    const Fichier_Soak* Tire_Fichier();

    void Verifie_Toujours();
    bool Verifie(bool condition, const std::string& quoi);
    void Laisse_Passer(int ms);
    // The pause after each pointer move, as a pointer's own rate spaces them.
    void Cadence();

    QPointF Position_Pointeur();
    Qt::KeyboardModifiers Modificateurs(double aucun);
    int Entier(int min, int max);
    bool Chance(double p);

    FrmVisu& fenetre_;
    Dialogues_Test& dialogues_;
    std::vector<Fichier_Soak> fichiers_;
    const std::uint32_t graine_;
    const std::uint64_t tolerance_rss_;
    std::uint64_t tolerance_tas_ = 4 << 20;
    std::array<std::array<std::uint64_t, 3>, 4> tas_recents_{}; // by mode, the last three, 0: none yet
    std::array<int, 4> tas_nombre_{};
    std::mt19937 hasard_;
    Compteurs_Soak compteurs_;
    std::size_t boites_vues_ = 0;
    long fichiers_lus_ = 0; // files the window's open command has read, whatever ran it
    std::string echec_;
    bool echauffe_ = false; // every file has been opened once
    int seule_action_ = -1;
    int cadence_ms_ = 0;
    std::atomic<long> pas_{0};
    std::atomic<int> action_{-1};
    std::atomic<int> fichier_{-1}; // index of the file being opened, -1 for none
};
