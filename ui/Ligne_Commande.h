#pragma once
// The viewer's command line: nubrik [FILE], nubrik --help, nubrik --version. It is read from
// QCoreApplication::arguments(), before any window exists, so that the two options work without a
// display and a path in any letters reaches the reader as the file system's own bytes.

#include <QStringList>

#include <string>

enum class Demande_Visionneuse { Ouvrir, Aide, Version, Erreur };

struct Ligne_Commande {
    Demande_Visionneuse Demande = Demande_Visionneuse::Ouvrir;
    // FILE in the file system's encoding; "" when none was given.
    std::string Fichier;
    // What is wrong with the command line, for Demande_Visionneuse::Erreur.
    std::string Erreur;
};

// `arguments` as QCoreApplication gives them, the program first.
Ligne_Commande Lit_Ligne_Commande(const QStringList& arguments);

// The usage lines, the help that follows them and the version line, each ending with a newline.
extern const char* const Usage_Visionneuse;
extern const char* const Aide_Visionneuse;
extern const char* const Version_Visionneuse;
