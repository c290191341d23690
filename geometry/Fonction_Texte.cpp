// Text cuts at a one-character separator and the field extraction. Texts are bytes, one per
// character; character counts and positions follow the 16-bit rules of the module.

#include "Fonction.h"

#include "Echec.h"
#include "Nombres.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t Longueur_Max = 32767;

// The character count is taken into a 16-bit integer before any comparison.
void Verifie_Longueur(std::string_view T) {
    if (T.size() > Longueur_Max) {
        Echoue(Code_Echec::Depassement);
    }
}

// Only a one-character separator can equal a one-character text.
bool Separateur_Simple(std::string_view S) {
    return S.size() == 1;
}

bool Est_Guillemet(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 34 || u == 147 || u == 148; // ", and the curly quotes of code page 1252
}

} // namespace

std::string_view Avant_Premier(std::string_view T, std::string_view S) {
    Verifie_Longueur(T);
    const std::size_t i = Separateur_Simple(S) ? T.find(S[0]) : std::string_view::npos;
    return i == std::string_view::npos ? std::string_view{} : T.substr(0, i);
}

std::string_view Apres_Premier(std::string_view T, std::string_view S) {
    Verifie_Longueur(T);
    const std::size_t i = Separateur_Simple(S) ? T.find(S[0]) : std::string_view::npos;
    return i == std::string_view::npos ? std::string_view{} : T.substr(i + 1);
}

std::string_view Avant_Dernier(std::string_view T, std::string_view S) {
    Verifie_Longueur(T);
    const std::size_t i = Separateur_Simple(S) ? T.rfind(S[0]) : std::string_view::npos;
    return i == std::string_view::npos ? std::string_view{} : T.substr(0, i);
}

std::string_view Apres_Dernier(std::string_view T, std::string_view S) {
    Verifie_Longueur(T);
    const std::size_t i = Separateur_Simple(S) ? T.rfind(S[0]) : std::string_view::npos;
    return i == std::string_view::npos ? std::string_view{} : T.substr(i + 1);
}

std::string Extrait_Champ(std::string_view T, const std::int16_t& N, std::string_view S) {
    if (T.empty() || N == 0) {
        return {};
    }
    Verifie_Longueur(T);
    const auto longueur = static_cast<std::int16_t>(T.size());

    // Entry 0 stays 0; entry k holds the position (from 1) of the k-th delimiter outside quotes.
    std::vector<std::int16_t> positions(11, 0);
    bool entre_guillemets = false;
    std::int16_t k = 0;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const char c = T[i];
        if (Est_Guillemet(c)) {
            entre_guillemets = !entre_guillemets;
        }
        if (!entre_guillemets && Separateur_Simple(S) && c == S[0]) {
            k = Ajoute16(k, 1);
            if (k % 10 == 0) {
                // The new upper bound k + 10 is a 16-bit value: the 32760th delimiter overflows.
                positions.resize(static_cast<std::size_t>(Ajoute16(k, 10)) + 1, 0);
            }
            positions[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(i + 1);
        }
    }

    const int nb_champs = k + 1;
    if (N > nb_champs) {
        return {};
    }
    const bool dernier = N == nb_champs;
    if (dernier && Separateur_Simple(S) && T.back() == S[0]) {
        return {};
    }
    // A negative N asks for a table entry below 0.
    const auto entree = [&](int indice) -> std::int16_t {
        if (indice < 0) {
            Echoue(Code_Echec::Indice);
        }
        return positions[static_cast<std::size_t>(indice)];
    };
    const std::int16_t debut = N == 1 ? std::int16_t{1} : Ajoute16(entree(N - 1), 1);
    const std::int16_t taille =
        dernier ? Soustrait16(longueur, entree(N - 1)) : Soustrait16(entree(N), debut);
    return std::string(T.substr(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(taille)));
}
