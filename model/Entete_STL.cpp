/*
 * Cleans a header line character by character as its pieces arrive. The state lives in the object
 * between calls, so the places where the line is cut change nothing, and Nom is meant for after
 * the last piece.
 */
#include "Entete_STL.h"

#include "geometry/Echec.h"
#include "geometry/Fonction.h"

#include <algorithm>

void Entete_STL::Ajoute(char c, std::uint64_t fois) {
    // Counts in full even when the text is cut short, so an overlong line stays recognisable.
    longueur_ += fois;
    const std::size_t garde = Ligne_Lue::Longueur_Max + 1;
    if (texte_.size() < garde) {
        texte_.append(static_cast<std::size_t>(std::min<std::uint64_t>(fois, garde - texte_.size())), c);
    }
}

void Entete_STL::Morceau(std::string_view morceau) {
    for (const char brut : morceau) {
        if (longueur_ > Ligne_Lue::Longueur_Max) {
            return; // too long already: cutting it fails, whatever follows
        }
        const char c = brut == '\t' ? ' ' : brut;
        if (!debut_passe_) {
            // Leading blanks are removed before the line ends are: an LF ends the leading blanks.
            if (c == ' ') {
                continue;
            }
            debut_passe_ = true;
        }
        // Blanks already waiting stay counted across a line end: "a", blank, CR, blank, "b" keeps
        // two blanks.
        if (c == '\n' || c == '\r') {
            continue;
        }
        if (c == ' ') {
            ++blancs_en_attente_;
            continue;
        }
        if (blancs_en_attente_ > 0) {
            Ajoute(' ', blancs_en_attente_);
            blancs_en_attente_ = 0;
        }
        Ajoute(c);
    }
}

std::string Entete_STL::Nom() const {
    if (longueur_ > Ligne_Lue::Longueur_Max) {
        Echoue(Code_Echec::Depassement);
    }
    std::string_view nom = Apres_Premier(texte_, " ");
    const std::size_t premier = nom.find_first_not_of(' ');
    // With nothing but blanks left, the whole view is removed and the name is empty.
    nom.remove_prefix(premier == std::string_view::npos ? nom.size() : premier);
    return std::string(nom);
}
