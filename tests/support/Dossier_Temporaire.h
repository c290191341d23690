#pragma once
// A fresh empty folder for the files one test writes, removed with everything in it at the end;
// and whole-file writes and reads.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class Dossier_Temporaire {
  public:
    // Makes the folder under the system's temporary folder; throws std::runtime_error if it cannot.
    Dossier_Temporaire();
    ~Dossier_Temporaire();
    Dossier_Temporaire(const Dossier_Temporaire&) = delete;
    Dossier_Temporaire& operator=(const Dossier_Temporaire&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    // The path of the file `nom` in the folder.
    std::string Chemin(std::string_view nom) const;
    // Writes `octets` to the file `nom` in the folder, replacing it, and returns its path.
    std::string Ecrit(std::string_view nom, std::string_view octets) const;
    // The names in the folder, to see that no temporary file is left behind.
    std::size_t Nombre_Fichiers() const;

  private:
    std::filesystem::path chemin_;
};

// Writes the bytes to the file, replacing it; throws std::runtime_error if it cannot.
void Ecrit_Fichier(const std::filesystem::path& chemin, std::string_view octets);
// The file's bytes; empty when it cannot be read.
std::string Lit_Fichier(const std::filesystem::path& chemin);
