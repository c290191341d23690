// The word search of the line reader against std::string_view::find, over random lines made of the
// words' own letters (so that near misses abound), at every length and offset in a padded buffer.

#include "model/Lecture_Rapide/Recherche_Mot.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(Recherche_Mot, CommeFind) {
    const std::vector<std::string_view> mots = {"solid", "facet normal", "outer loop", "normal", "vertex"};
    const std::string lettres = "facet normaluoprvxsid \t";
    std::mt19937 alea(7);
    // The line is placed anywhere in a buffer with 16 readable bytes after it, filled with the
    // words' letters too, so that a word running past the line's end would be found if the search
    // looked beyond it.
    std::vector<char> tampon(200 + 16);
    int trouves = 0;
    for (int essai = 0; essai < 200'000; ++essai) {
        for (char& c : tampon) {
            c = lettres[alea() % lettres.size()];
        }
        const std::string_view mot = mots[alea() % mots.size()];
        const std::size_t debut = alea() % 60;
        const std::size_t longueur = alea() % 100;
        if (alea() % 3 == 0) {
            // Plant the word, often at the very end or cut by it.
            const std::size_t place =
                debut + (longueur >= mot.size() ? longueur - mot.size() + alea() % 3 : 0);
            mot.copy(tampon.data() + place, mot.size());
        }
        const std::string_view ligne(tampon.data() + debut, longueur);
        const bool attendu = ligne.find(mot) != std::string_view::npos;
        trouves += attendu;
        ASSERT_EQ(Contient_Mot(ligne, mot), attendu) << "\"" << ligne << "\" / \"" << mot << "\"";
    }
    EXPECT_GT(trouves, 20'000);
    EXPECT_LT(trouves, 180'000);
}

} // namespace
