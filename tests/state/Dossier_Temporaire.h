#pragma once
// A fresh folder for one test, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class Dossier_Temporaire : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string modele = (std::filesystem::temp_directory_path() / "nubrik-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modele.data()), nullptr);
        dossier_ = modele;
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }

    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    static std::string Contenu(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static void Ecrit(const std::string& chemin, const std::string& texte) {
        std::ofstream(chemin, std::ios::binary) << texte;
    }
    // The names in the folder, to see that no temporary file is left behind.
    std::size_t Nombre_Fichiers() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dossier_), {}));
    }

    std::filesystem::path dossier_;
};
