#pragma once
// Runs a program as a child process and collects its exit status and outputs.

#include <filesystem>
#include <string>
#include <vector>

struct Resultat_Processus {
    int Statut = -1; // exit status; -1 when the process did not exit normally (a signal)
    std::string Sortie;
    std::string Erreurs;
};

// Runs `programme` with `arguments` in the folder `dossier`, waiting for it; its outputs go through
// files in that folder.
Resultat_Processus Lance(const std::string& programme, const std::vector<std::string>& arguments,
                         const std::filesystem::path& dossier);
