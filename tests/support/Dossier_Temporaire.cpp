/*
 * Ties a folder's life to an object: mkdtemp creates it in the constructor, the methods build
 * their paths from chemin_, and the destructor deletes the whole tree.
 */
#include "tests/support/Dossier_Temporaire.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

Dossier_Temporaire::Dossier_Temporaire() {
    // mkdtemp overwrites the six X in place, so modele is the real path only after the call.
    std::string modele = (std::filesystem::temp_directory_path() / "nubrik-test-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    chemin_ = modele;
}

Dossier_Temporaire::~Dossier_Temporaire() {
    // With an error_code, a removal that fails does not throw out of the destructor, which would
    // end the program.
    std::error_code ignoree;
    std::filesystem::remove_all(chemin_, ignoree);
}

std::string Dossier_Temporaire::Chemin(std::string_view nom) const {
    return (chemin_ / nom).string();
}

std::string Dossier_Temporaire::Ecrit(std::string_view nom, std::string_view octets) const {
    std::string chemin = Chemin(nom);
    Ecrit_Fichier(chemin, octets);
    return chemin;
}

std::size_t Dossier_Temporaire::Nombre_Fichiers() const {
    // Counts direct entries, subfolders included, without descending into them.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(chemin_), {}));
}

void Ecrit_Fichier(const std::filesystem::path& chemin, std::string_view octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    f.close();
    // Tested after close, so that an error met while flushing the buffer also throws.
    if (!f) {
        throw std::runtime_error("cannot write " + chemin.string());
    }
}

std::string Lit_Fichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
