#pragma once
// The header line of an ASCII STL file, cleaned as the reader needs it before taking the solid's
// name: every tab becomes a blank, leading blanks are removed, every CR and LF is removed, trailing
// blanks are removed (in this order). The line comes piece by piece, so a header of any length is
// cleaned without holding it: only the first Longueur_Max + 1 cleaned characters are kept.

#include "model/Lecture_Rapide/Lecteur_Lignes.h"

#include <cstdint>
#include <string>
#include <string_view>

class Entete_STL final : public Ecoute_Ligne {
  public:
    void Morceau(std::string_view morceau) override;

    // Length of the cleaned line.
    std::uint64_t Longueur() const { return longueur_; }
    // The cleaned line; complete only when Longueur() is at most Ligne_Lue::Longueur_Max.
    std::string_view Texte() const { return texte_; }

    // The solid's name: the cleaned line after its first blank, leading blanks removed; empty when
    // the cleaned line holds no blank. A cleaned line too long to cut is an overflow failure.
    std::string Nom() const;

  private:
    void Ajoute(char c, std::uint64_t fois = 1);

    bool debut_passe_ = false;            // the leading blanks are behind
    std::uint64_t blancs_en_attente_ = 0; // blanks that count only if something follows them
    std::uint64_t longueur_ = 0;
    std::string texte_;
};
