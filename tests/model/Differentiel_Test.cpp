// The reader against the literal reference reader, over generated files that mix line ends,
// blanks, tabs, number forms, words the reader must not recognise, truncations and long lines,
// read with block sizes that put boundaries everywhere.

#include "Montage_Lecture.h"
#include "Reference_STL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>

namespace {

class Generateur {
  public:
    explicit Generateur(unsigned graine) : alea_(graine) {}

    std::string Fichier() {
        std::string f = Entete();
        const int facettes = Au_Hasard(0, 12);
        for (int i = 0; i < facettes; ++i) {
            Facette(f);
        }
        if (Chance(2)) {
            f += "endsolid x" + Fin_Ligne();
        }
        if (Chance(6) && !f.empty()) {
            f.resize(static_cast<std::size_t>(Au_Hasard(0, static_cast<int>(f.size()))));
        }
        return f;
    }

  private:
    int Au_Hasard(int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(alea_); }
    bool Chance(int sur) { return Au_Hasard(1, sur) == 1; }
    template <typename T> const T& Un(const std::vector<T>& choix) {
        return choix[static_cast<std::size_t>(Au_Hasard(0, static_cast<int>(choix.size()) - 1))];
    }

    std::string Fin_Ligne() {
        static const std::vector<std::string> fins = {"\r\n", "\r\n", "\r\n", "\r", "\n\r", "\r\r\n"};
        return Un(fins);
    }

    std::string Blancs() {
        static const std::vector<std::string> blancs = {" ", " ", " ", "  ", "\t", " \t ", "\n", "   "};
        return Un(blancs);
    }

    std::string Nombre() {
        static const std::vector<std::string> formes = {
            "0",
            "1",
            "-1",
            "2.5",
            "-0.75",
            "1e3",
            "1.5e+002",
            "1.5D2",
            "-2.5d-1",
            "1,5",
            ".5",
            "5.",
            "+3",
            "-0",
            "1e",
            "1e+",
            "abc",
            "",
            "1e-400",
            "4.9e-324",
            "3.1415e-03",
            "-1.234567e+01",
            "00012.5",
            "1..2",
            "0x10",
            "inf",
            "12345678901234567890",
            "1\n2",
            "1e400",
            "7 8",
            "1.0000000000000001110223024625156540423631668090820312500001"};
        if (Chance(3)) {
            // printf's %e form, read at fixed places, and what may follow it.
            static const std::vector<std::string> suites = {"",   "",  "",  "",    "5", ".5",
                                                            "e1", "x", ",", "\n3", "D"};
            char texte[32];
            std::snprintf(texte, sizeof texte, Chance(4) ? "%.6E" : "%.6e",
                          std::uniform_real_distribution<double>(-100, 100)(alea_) *
                              std::pow(10.0, Au_Hasard(-30, 0)));
            return texte + Un(suites);
        }
        if (Chance(3)) {
            // A file's usual form, with random digits.
            std::string n = Chance(2) ? "-" : "";
            n += std::to_string(Au_Hasard(0, 9)) + "." + std::to_string(Au_Hasard(0, 999999)) + "e" +
                 (Chance(2) ? "+" : "-") + std::to_string(Au_Hasard(0, 3)) + std::to_string(Au_Hasard(0, 9));
            return n;
        }
        const std::string& forme = Un(formes);
        // Overflowing numbers are kept rare so that most files are read to the end.
        return forme == "1e400" && !Chance(10) ? "1" : forme;
    }

    std::string Triplet() {
        std::string t;
        const int n = Chance(8) ? Au_Hasard(0, 5) : 3;
        for (int i = 0; i < n; ++i) {
            t += Blancs() + Nombre();
        }
        if (Chance(4)) {
            t += Blancs();
        }
        return t;
    }

    std::string Entete() {
        static const std::vector<std::string> entetes = {"solid part",
                                                         "solid  my part  ",
                                                         "solid",
                                                         "\tsolid\tname\t",
                                                         "mysolid part",
                                                         "no name here",
                                                         "",
                                                         "solid facet normal 1 0 0",
                                                         "  \nsolid x",
                                                         "\n solid y",
                                                         "solid a\nb c",
                                                         "SOLID upper"};
        std::string e = Un(entetes);
        if (Chance(40)) {
            e += std::string(static_cast<std::size_t>(Au_Hasard(32000, 33500)), Chance(2) ? ' ' : 'n');
        }
        return e + Fin_Ligne();
    }

    void Ligne(std::string& f, const std::string& texte) { f += texte + Fin_Ligne(); }

    void Facette(std::string& f) {
        static const std::vector<std::string> facettes = {"facet normal",   "facet normal", "facet normal",
                                                          "  facet normal", "FACET NORMAL", "facet  normal",
                                                          "facet\tnormal",  "normal",       "facet"};
        static const std::vector<std::string> blocs = {
            "outer loop", "outer loop", "outer loop", "   outer loop", "OUTER LOOP", "outer  loop", "loop"};
        static const std::vector<std::string> sommets = {
            "vertex", "vertex", "vertex", "vertex", "   vertex", "VERTEX", "point", "vertex normal", ""};
        if (!Chance(10)) {
            Ligne(f, Un(facettes) + Triplet());
        }
        if (Chance(10)) {
            Ligne(f, Chance(2) ? "" : "facet normal 9 9 9");
        }
        if (!Chance(10)) {
            Ligne(f, Un(blocs));
        }
        for (int j = 0; j < 3; ++j) {
            std::string s = Un(sommets) + Triplet();
            if (Chance(60)) {
                s += std::string(static_cast<std::size_t>(Au_Hasard(32000, 33500)), ' ');
            }
            Ligne(f, s);
        }
        if (!Chance(5)) {
            Ligne(f, "  endloop");
            Ligne(f, " endfacet");
        }
        if (Chance(30)) {
            Ligne(f, std::string(static_cast<std::size_t>(Au_Hasard(32000, 70000)), 'z'));
        }
    }

    std::mt19937 alea_;
};

TEST(Differentiel, CommeLaLectureLitterale) {
    Dossier_Temporaire dossier;
    std::mt19937 blocs(99);
    int echecs = 0;
    for (unsigned graine = 0; graine < 1500; ++graine) {
        Generateur g(graine);
        const std::string contenu = g.Fichier();
        const std::string chemin = dossier.Ecrit("cas" + std::to_string(graine) + ".stl", contenu);
        SCOPED_TRACE("seed " + std::to_string(graine));

        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(contenu, chemin);
        echecs += attendu.Titre_Boite.has_value();

        Chargement c;
        const std::size_t bloc =
            graine % 3 == 0 ? 0 : std::uniform_int_distribution<std::size_t>(1, 300)(blocs);
        Charge_Chemin(chemin, c, bloc);
        const std::string difference = Difference_Reference(attendu, c.Nom, Piece, c.Fenetre);
        ASSERT_EQ(difference, "") << "block size " << bloc;
    }
    // The generator must give both kinds of outcome, or the comparison proves little.
    EXPECT_GT(echecs, 100);
    EXPECT_LT(echecs, 1400);
}

// The generated file with its CR LF ends made LF alone, and with `tout` its CRs alone too.
std::string En_LF(const std::string& f, bool tout) {
    std::string t;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '\r' && i + 1 < f.size() && f[i + 1] == '\n') {
            continue; // the CR of a CR LF goes, its LF stays
        }
        t += f[i] == '\r' && tout ? '\n' : f[i];
    }
    return t;
}

// With LF line ends accepted, a file reads as the reference reads its CR LF spelling: the same
// facets, name, progress lines and failure, at the same facet.
TEST(Differentiel, FinsUnixCommeLeFichierEnCRLF) {
    Dossier_Temporaire dossier;
    std::mt19937 blocs(7);
    int echecs = 0;
    int refus_unix = 0;
    for (unsigned graine = 0; graine < 1500; ++graine) {
        Generateur g(graine);
        const std::string contenu = En_LF(g.Fichier(), graine % 2 == 0);
        const std::string chemin = dossier.Ecrit("lf" + std::to_string(graine) + ".stl", contenu);
        SCOPED_TRACE("seed " + std::to_string(graine));

        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(En_CRLF(contenu), chemin);
        echecs += attendu.Titre_Boite.has_value();
        refus_unix += attendu.Titre_Boite == "Error #0";

        Chargement c;
        const std::size_t bloc =
            graine % 3 == 0 ? 0 : std::uniform_int_distribution<std::size_t>(1, 300)(blocs);
        Charge_Chemin(chemin, c, bloc, Options_Lecture{.Fins_Unix = true});
        ASSERT_EQ(Difference_Reference(attendu, c.Nom, Piece, c.Fenetre), "") << "block size " << bloc;
    }
    EXPECT_GT(echecs, 100);
    EXPECT_LT(echecs, 1400);
    // Headers holding "facet normal" are still refused, as in the CR LF file.
    EXPECT_GT(refus_unix, 10);
}

// Files larger than the standard block, so that the real block boundaries fall inside lines.
TEST(Differentiel, GrandsFichiers) {
    Dossier_Temporaire dossier;
    for (unsigned graine = 0; graine < 3; ++graine) {
        std::string contenu = "solid big\r\n";
        Generateur g(10000 + graine);
        while (contenu.size() < 3'500'000) {
            std::string f = g.Fichier();
            // Keep the middle of the generated files: their facets, without their headers.
            const std::size_t debut = f.find("facet");
            if (debut != std::string::npos) {
                contenu += f.substr(debut);
            }
        }
        const std::string chemin = dossier.Ecrit("grand" + std::to_string(graine) + ".stl", contenu);
        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(contenu, chemin);
        Chargement c;
        Charge_Chemin(chemin, c);
        EXPECT_EQ(Difference_Reference(attendu, c.Nom, Piece, c.Fenetre), "") << "seed " << graine;
    }
}

// The same with LF line ends accepted: files read ahead on the helper thread, in LF spelling.
TEST(Differentiel, GrandsFichiersFinsUnix) {
    Dossier_Temporaire dossier;
    for (unsigned graine = 0; graine < 2; ++graine) {
        std::string contenu = "solid big\n";
        Generateur g(20000 + graine);
        while (contenu.size() < 3'500'000) {
            std::string f = En_LF(g.Fichier(), graine == 0);
            const std::size_t debut = f.find("facet");
            if (debut != std::string::npos) {
                contenu += f.substr(debut);
            }
        }
        const std::string chemin = dossier.Ecrit("grand_lf" + std::to_string(graine) + ".stl", contenu);
        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(En_CRLF(contenu), chemin);
        Chargement c;
        Charge_Chemin(chemin, c, 0, Options_Lecture{.Fins_Unix = true});
        EXPECT_EQ(Difference_Reference(attendu, c.Nom, Piece, c.Fenetre), "") << "seed " << graine;
    }
}

} // namespace

// The same files read on several threads, in runs of a few bytes with margins of a few more, so
// that runs start and end everywhere (inside a number, between a CR and its LF, inside
// "endfacet") and the loading thread takes over at every kind of step. Mostly the loading thread
// waits for each run, so that the threads' stretches are taken rather than outrun; otherwise it
// reads on where a run is not ready, as a load does.
TEST(Differentiel, LectureParallele) {
    Dossier_Temporaire dossier;
    std::mt19937 decoupes(5);
    std::uint64_t prises = 0;
    unsigned cas_pris = 0;
    for (unsigned graine = 0; graine < 1500; ++graine) {
        Generateur g(graine);
        const std::string contenu = g.Fichier();
        const std::string chemin = dossier.Ecrit("cas" + std::to_string(graine) + ".stl", contenu);
        SCOPED_TRACE("seed " + std::to_string(graine));
        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(contenu, chemin);
        Decoupe_Lecture decoupe;
        decoupe.Taille_Bloc = std::uniform_int_distribution<std::size_t>(1, 300)(decoupes);
        decoupe.Ascii.Seuil_Octets = 0;
        decoupe.Ascii.Fils = std::uniform_int_distribution<unsigned>(2, 5)(decoupes);
        decoupe.Ascii.Octets_Par_Morceau = std::uniform_int_distribution<std::uint64_t>(1, 400)(decoupes);
        decoupe.Ascii.Marge_Octets =
            graine % 2 == 0 ? 0 : std::uniform_int_distribution<std::uint64_t>(1, 300)(decoupes);
        decoupe.Ascii.Attente = graine % 4 != 3;
        std::uint64_t prises_ici = 0;
        decoupe.Ascii.Etendues_Prises = &prises_ici;
        Chargement c;
        Demarre_Vue();
        Init_Piece(Piece);
        c.Nom = Charger_STL_Decoupe(chemin, Piece.Geometrie, c.Fenetre, decoupe);
        ASSERT_EQ(Difference_Reference(attendu, c.Nom, Piece, c.Fenetre), "")
            << "runs of " << decoupe.Ascii.Octets_Par_Morceau << " bytes, margin "
            << decoupe.Ascii.Marge_Octets << ", " << decoupe.Ascii.Fils << " threads, block "
            << decoupe.Taille_Bloc << (decoupe.Ascii.Attente ? ", waiting" : "");
        prises += prises_ici;
        cas_pris += prises_ici > 0;
    }
    // The threads' stretches were taken, in most files and many times, or the comparison proves
    // only the loading thread's own reading.
    EXPECT_GT(cas_pris, 600u);
    EXPECT_GT(prises, 2500u);
}

std::size_t Fils_Du_Processus() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator{}));
}

// A file of many runs as exporters write it, with the standard runs and margins: clean, then with
// a step the threads leave to the reader (a long line, a vertex line that repeats the last triple,
// a vertex block with no facet line), then ending in a failure; no thread is left after the load.
TEST(Differentiel, GrandFichierParallele) {
    Dossier_Temporaire dossier;
    const std::size_t fils_avant = Fils_Du_Processus();
    for (int variante = 0; variante < 4; ++variante) {
        std::string contenu = "solid grand\r\n";
        char ligne[400];
        for (int i = 0; i < 40000; ++i) {
            const double x = (i % 977) * 0.125 - 50.0;
            std::snprintf(
                ligne, sizeof ligne,
                "  facet normal %e %e %e\r\n    outer loop\r\n      vertex %e %e %e\r\n      vertex %e %e "
                "%e\r\n      vertex %e %e %e\r\n    endloop\r\n  endfacet\r\n",
                0.0, x, 1.0, x, -x, 0.5, x + 1, x, -0.0, 0.0, 2 * x, 1.0);
            contenu += ligne;
            if (i == 23456 && variante == 1) {
                contenu += std::string(40000, ' ') + "\r\n";
            }
            if (i == 31000 && variante == 2) {
                contenu += "outer loop\r\nvertex 7 7 7\r\nnothing\r\nvertex 8 8 8\r\n";
            }
        }
        if (variante == 3) {
            contenu += "facet normal 0 0 1e400\r\n";
        }
        contenu += "endsolid grand\r\n";
        const std::string chemin = dossier.Ecrit("grand.stl", contenu);
        SCOPED_TRACE("variant " + std::to_string(variante));
        Demarre_Vue();
        const Lecture_Reference attendu = Lit_Reference(contenu, chemin);
        for (const std::uint64_t seuil : {std::uint64_t{0}, UINT64_MAX}) {
            for (const bool attente : {false, true}) {
                Decoupe_Lecture decoupe;
                decoupe.Ascii.Seuil_Octets = seuil;
                decoupe.Ascii.Fils = 4;
                decoupe.Ascii.Attente = attente;
                std::uint64_t prises = 0;
                decoupe.Ascii.Etendues_Prises = &prises;
                Chargement c;
                Demarre_Vue();
                Init_Piece(Piece);
                c.Nom = Charger_STL_Decoupe(chemin, Piece.Geometrie, c.Fenetre, decoupe);
                EXPECT_EQ(Difference_Reference(attendu, c.Nom, Piece, c.Fenetre), "");
                EXPECT_EQ(Fils_Du_Processus(), fils_avant);
                // Waited for, each of the clean file's runs is taken whole, wherever its first
                // line falls in a facet.
                if (attente && variante == 0) {
                    EXPECT_EQ(prises, (contenu.size() + (std::size_t{2} << 20) - 1) >> 21);
                }
            }
        }
    }
    // Below the standard threshold a load stays on one thread.
    EXPECT_EQ(Fils_Lecture_Ascii({}, (std::uint64_t{8} << 20) - 1), 1u);
}
