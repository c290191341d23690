#pragma once
// Runs a program as a child process and collects its exit status and outputs, and a scratch
// folder for the files a test writes.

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

// A fresh empty folder under the system's temporary folder, removed with all it holds.
class Dossier_Temporaire {
  public:
    Dossier_Temporaire();
    ~Dossier_Temporaire();
    Dossier_Temporaire(const Dossier_Temporaire&) = delete;
    Dossier_Temporaire& operator=(const Dossier_Temporaire&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }

  private:
    std::filesystem::path chemin_;
};

// Writes the bytes to the file, replacing it.
void Ecrit_Fichier(const std::filesystem::path& chemin, const std::string& octets);
std::string Lit_Fichier(const std::filesystem::path& chemin);
