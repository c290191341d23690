// The binary reader on several threads against the block-by-block reader: the same name, arrays
// (bit for bit, signs of zero included), box, view, progress lines and failure box, over generated
// files with non-finite values, truncations and wrong sizes, cut into runs of a few facets so
// that every kind of run boundary is met.

#include "Comparaison_Lectures.h"
#include "Montage_Lecture.h"

#include "tests/support/Fichier_Binaire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <limits>
#include <random>

namespace {

class Generateur {
  public:
    explicit Generateur(unsigned graine) : alea_(graine) {}

    std::string Fichier() {
        Fichier_Binaire f;
        f.Entete = Chance(2) ? "  part " + std::to_string(Au_Hasard(0, 99)) + "\t" : "";
        const int facettes = Au_Hasard(0, 70);
        for (int i = 0; i < facettes; ++i) {
            Facette_Binaire b;
            b.Normale = {Valeur(), Valeur(), Valeur()};
            for (auto& s : b.Sommets) {
                s = {Valeur(), Valeur(), Valeur()};
            }
            f.Facettes.push_back(b);
        }
        if (Chance(8)) {
            f.Compte = Au_Hasard(0, facettes + 5); // fewer or more than written
        }
        std::string octets = f.Octets();
        if (Chance(8)) {
            octets.resize(static_cast<std::size_t>(Au_Hasard(84, static_cast<int>(octets.size()))));
        } else if (Chance(10)) {
            octets += std::string(static_cast<std::size_t>(Au_Hasard(1, 120)), '\0');
        }
        return octets;
    }

  private:
    int Au_Hasard(int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(alea_); }
    bool Chance(int sur) { return Au_Hasard(1, sur) == 1; }

    float Valeur() {
        // Non-finite values kept rare, so that most files are read far.
        if (Chance(2500)) {
            static const float non_finies[] = {std::numeric_limits<float>::quiet_NaN(),
                                               std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity()};
            return non_finies[Au_Hasard(0, 2)];
        }
        if (Chance(2000)) {
            return Chance(2) ? 3.4e38f : -3.4e38f; // the view fit fails on such a box
        }
        static const float choix[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-45f, -1e-45f, 0.5f};
        if (Chance(3)) {
            return choix[Au_Hasard(0, 6)];
        }
        return std::uniform_real_distribution<float>(-100, 100)(alea_);
    }

    std::mt19937 alea_;
};

TEST(Binaire_Parallele, CommeLaLectureParBlocs) {
    Dossier_Temporaire dossier;
    std::mt19937 decoupes(7);
    int echecs = 0;
    for (unsigned graine = 0; graine < 400; ++graine) {
        const std::string chemin =
            dossier.Ecrit("b" + std::to_string(graine) + ".stl", Generateur(graine).Fichier());
        SCOPED_TRACE("seed " + std::to_string(graine));
        const Resultat_Lecture attendu = Charge_Decoupe(chemin, Sequentielle());
        echecs += !attendu.Boites.empty();
        for (int essai = 0; essai < 4; ++essai) {
            const auto par_morceau = std::uniform_int_distribution<std::uint64_t>(1, 9)(decoupes);
            const auto fils = std::uniform_int_distribution<unsigned>(2, 6)(decoupes);
            const Resultat_Lecture r = Charge_Decoupe(chemin, Parallele(par_morceau, fils));
            ASSERT_EQ(Difference_Lectures(attendu, r), "")
                << par_morceau << " facets a run, " << fils << " threads";
        }
    }
    // Both outcomes, or the comparison proves little.
    EXPECT_GT(echecs, 40);
    EXPECT_LT(echecs, 360);
}

std::size_t Fils_Du_Processus() {
    std::size_t n = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d)) {
            n += e->d_name[0] != '.';
        }
        ::closedir(d);
    }
    return n;
}

// The standard runs over a file of a few of them, with a non-finite value at a run's first and
// last facet and past the last run; the standard threshold; no thread left once a load returns.
TEST(Binaire_Parallele, MorceauxStandard) {
    Dossier_Temporaire dossier;
    constexpr int Morceau = 20972;
    const std::size_t fils_avant = Fils_Du_Processus();
    for (const int fautive : {-1, 0, Morceau - 1, Morceau, 2 * Morceau + 17, 3 * Morceau + 99}) {
        Fichier_Binaire f;
        f.Entete = "grand";
        for (int i = 0; i < 3 * Morceau + 100; ++i) {
            const float x = static_cast<float>(i % 1000) - 500.0f;
            Facette_Binaire b;
            b.Normale = {0, 0, x};
            b.Sommets = {{{x, -x, 0.25f * x}, {x + 1, x, -0.0f}, {0.0f, x * 2, 1}}};
            f.Facettes.push_back(b);
        }
        if (fautive >= 0) {
            f.Facettes[static_cast<std::size_t>(fautive)].Sommets[1][2] =
                std::numeric_limits<float>::infinity();
        }
        const std::string chemin = dossier.Ecrit("grand.stl", f.Octets());
        SCOPED_TRACE("non-finite at " + std::to_string(fautive));
        const Resultat_Lecture attendu = Charge_Decoupe(chemin, Sequentielle());
        EXPECT_EQ(attendu.Boites.empty(), fautive < 0);
        EXPECT_EQ(Difference_Lectures(attendu, Charge_Decoupe(chemin, Parallele(0, 4))), "");
        EXPECT_EQ(Difference_Lectures(attendu, Charge_Decoupe(chemin, Parallele(0, 2))), "");
        EXPECT_EQ(Fils_Du_Processus(), fils_avant);
    }
    // Below the standard threshold a load stays on one thread; from it on, it takes several.
    EXPECT_EQ(Fils_Lecture_Binaire({}, Decoupe_Binaire::Seuil_Standard - 1), 1u);
    EXPECT_LE(Fils_Lecture_Binaire({}, Decoupe_Binaire::Seuil_Standard), Decoupe_Binaire::Fils_Max);
}

} // namespace
