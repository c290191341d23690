// nubrik-info --stats run as a process: the member "stats" after every other one, the lines after
// the summary, on parts written by each test whose figures are known.

#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Fichier_Binaire.h"
#include "tests/support/Processus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

using Coin = std::array<double, 3>;

// N is the normal written to the file and is independent of the winding of A, B and C, so a test
// can make the two disagree on purpose.
struct Facette {
    Coin N, A, B, C;
};

// The cube [-1, 1]^3, wound counter-clockwise seen from outside, with outward normals.
std::vector<Facette> Cube() {
    // Two facets per face, in the order -z, +z, -y, +y, -x, +x. The defect cases below pick facets
    // by index, so this order must not change: indices 2 and 3 are the top face.
    const double m = -1, p = 1;
    return {
        {{0, 0, -1}, {m, m, m}, {m, p, m}, {p, p, m}}, {{0, 0, -1}, {m, m, m}, {p, p, m}, {p, m, m}},
        {{0, 0, 1}, {m, m, p}, {p, m, p}, {p, p, p}},  {{0, 0, 1}, {m, m, p}, {p, p, p}, {m, p, p}},
        {{0, -1, 0}, {m, m, m}, {p, m, m}, {p, m, p}}, {{0, -1, 0}, {m, m, m}, {p, m, p}, {m, m, p}},
        {{0, 1, 0}, {m, p, m}, {m, p, p}, {p, p, p}},  {{0, 1, 0}, {m, p, m}, {p, p, p}, {p, p, m}},
        {{-1, 0, 0}, {m, m, m}, {m, m, p}, {m, p, p}}, {{-1, 0, 0}, {m, m, m}, {m, p, p}, {m, p, m}},
        {{1, 0, 0}, {p, m, m}, {p, p, m}, {p, p, p}},  {{1, 0, 0}, {p, m, m}, {p, p, p}, {p, m, p}},
    };
}

// Works on its own copy of the facets. The normals are left alone because a uniform positive
// factor keeps their directions; a negative one would turn the part inside out.
std::vector<Facette> Mis_A_L_Echelle(std::vector<Facette> facettes, double facteur) {
    for (Facette& f : facettes) {
        for (Coin* c : {&f.A, &f.B, &f.C}) {
            for (double& x : *c) {
                x *= facteur;
            }
        }
    }
    return facettes;
}

// Writes CR LF line ends, as the loader expects by default. The stream keeps its default six
// significant digits, enough for values such as -0.75 but not for arbitrary doubles.
std::string Ascii(const std::vector<Facette>& facettes) {
    std::ostringstream t;
    auto triple = [&](const char* mot, const Coin& c) {
        t << mot << ' ' << c[0] << ' ' << c[1] << ' ' << c[2] << "\r\n";
    };
    t << "solid piece\r\n";
    for (const Facette& f : facettes) {
        triple("facet normal", f.N);
        t << "outer loop\r\n";
        triple("vertex", f.A);
        triple("vertex", f.B);
        triple("vertex", f.C);
        t << "endloop\r\nendfacet\r\n";
    }
    t << "endsolid piece\r\n";
    return t.str();
}

// Takes an ordered_json because a plain json object sorts its keys, which would hide the order in
// which the program wrote them.
std::vector<std::string> Cles(const ordered_json& j) {
    std::vector<std::string> cles;
    for (const auto& [cle, valeur] : j.items()) {
        cles.push_back(cle);
    }
    return cles;
}

// Gives each test its own scratch folder, which is also the working folder of the programs it
// starts.
class Info_Stats : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier;

    Resultat_Processus Lance_Info(const std::vector<std::string>& arguments) {
        return Lance(NUBRIK_INFO, arguments, dossier.Chemin());
    }
    // For parts that must load cleanly. The check is an EXPECT since an ASSERT cannot be used in a
    // function that returns a value; if the member "stats" is missing, at() throws and the test
    // fails.
    ordered_json Stats_De(const std::vector<Facette>& facettes) {
        const std::string f = dossier.Ecrit("piece.stl", Ascii(facettes));
        const Resultat_Processus r = Lance_Info({"--json", "--stats", f});
        EXPECT_EQ(r.Statut, 0) << r.Erreurs;
        return ordered_json::parse(r.Sortie).at("stats");
    }
};

TEST_F(Info_Stats, JsonStatsComeLastWithTheCubesFigures) {
    const std::string f = dossier.Ecrit("cube.stl", Ascii(Cube()));
    const std::string sortie = dossier.Chemin("copie.stl");
    // The save is there to bring out "saved" and "save_failure", so that "stats" is shown to come
    // after them too. --stats is given first to show that the order of the options does not decide
    // the order of the keys.
    const Resultat_Processus r = Lance_Info({"--stats", "--json", "--save", sortie, f});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    const ordered_json j = ordered_json::parse(r.Sortie);
    EXPECT_EQ(Cles(j), (std::vector<std::string>{"file", "name", "facets", "messages", "failure", "bbox",
                                                 "view", "seconds", "saved", "save_failure", "stats"}));
    const ordered_json& s = j["stats"];
    EXPECT_EQ(Cles(s), (std::vector<std::string>{"facets", "bbox", "size", "area", "volume", "volume_missing",
                                                 "inward", "edges", "open_edges", "non_manifold_edges",
                                                 "misoriented_edges", "degenerate_facets",
                                                 "normal_mismatches", "seconds"}));
    EXPECT_EQ(s["facets"], 12);
    EXPECT_EQ(s["bbox"], ordered_json({{"min", {-1.0, -1.0, -1.0}}, {"max", {1.0, 1.0, 1.0}}}));
    EXPECT_EQ(s["size"], ordered_json({2.0, 2.0, 2.0}));
    // Exact equality is fine here: six faces of area 4 make 24 and 2 x 2 x 2 makes 8, all whole
    // numbers that a double holds exactly.
    EXPECT_EQ(s["area"], 24.0);
    EXPECT_EQ(s["volume"], 8.0);
    EXPECT_TRUE(s["volume_missing"].is_null());
    EXPECT_EQ(s["inward"], false);
    // Twelve facets have 36 sides and each edge is shared by two, which leaves 18: the cube's 12
    // edges and one diagonal per face.
    EXPECT_EQ(s["edges"], 18);
    for (const char* cle : {"open_edges", "non_manifold_edges", "misoriented_edges", "degenerate_facets",
                            "normal_mismatches"}) {
        // The type is checked apart from the value because the JSON library finds 0 and 0.0 equal.
        ASSERT_TRUE(s[cle].is_number_integer()) << cle;
        EXPECT_EQ(s[cle], 0) << cle;
    }
    ASSERT_TRUE(s["seconds"].is_number());
    EXPECT_GE(s["seconds"].get<double>(), 0.0);
}

TEST_F(Info_Stats, PartsWithDefects) {
    // In each case one of Volume and Raison is null: either the volume is given, or the reason why
    // it is not. The five counts follow in the order in which the loop compares them.
    struct Cas {
        const char* Nom;
        std::function<std::vector<Facette>()> Piece;
        ordered_json Volume, Raison;
        int Ouvertes, Non_Manifold, Mal_Orientees, Degenerees, Discordantes;
    };
    const Cas cas[] = {
        {"open box",
         [] {
             std::vector<Facette> f = Cube();
             // Both top facets go, so their shared diagonal disappears altogether. The four sides
             // of the top are then used once each, hence 4 open edges.
             f.erase(f.begin() + 2, f.begin() + 4); // the top face
             return f;
         },
         nullptr, "open edges", 4, 0, 0, 0, 0},
        {"normals reversed",
         [] {
             std::vector<Facette> f = Cube();
             for (Facette& t : f) {
                 // Only the written normals turn; the winding stays outward. The volume is still
                 // 8, so it rests on the vertices, while all 12 normals disagree with their
                 // facets.
                 t.N = {-t.N[0], -t.N[1], -t.N[2]};
             }
             return f;
         },
         8.0, nullptr, 0, 0, 0, 0, 12},
        {"one facet wound back",
         [] {
             std::vector<Facette> f = Cube();
             // Swapping two corners reverses the facet's three sides, so each now runs the same
             // way as in the neighbouring facet: 3 misoriented edges and none open. The winding
             // now faces +z while the written normal is still -z, hence one mismatch.
             std::swap(f[0].B, f[0].C);
             return f;
         },
         nullptr, "inconsistent orientation", 0, 0, 3, 0, 1},
        {"a fin on an edge",
         [] {
             std::vector<Facette> f = Cube();
             // A third facet on the edge from (-1, -1, 1) to (1, -1, 1) makes that edge
             // non-manifold, and the fin's two other sides are open. With both defects present the
             // reason given is the open edges. The winding gives the direction (0, -1, -1), at 90
             // degrees to the written (0, -1, 1), hence the mismatch.
             f.push_back({{0, -1, 1}, {-1, -1, 1}, {1, -1, 1}, {0, -2, 2}});
             return f;
         },
         nullptr, "open edges", 2, 1, 0, 0, 1},
        {"two tetrahedra on one edge",
         [] {
             std::vector<Facette> f;
             // With s = -1 the second tetrahedron is the first after a half turn about the z axis,
             // which keeps its winding outward. The two share only the edge from o to z, which is
             // then used by four facets and is the one non-manifold edge.
             for (const double s : {1.0, -1.0}) {
                 const Coin o{0, 0, 0}, x{s, 0, 0}, y{0, s, 0}, z{0, 0, 1};
                 f.insert(f.end(), {{{0, 0, -1}, o, y, x},
                                    {{0, -s, 0}, o, x, z},
                                    {{-s, 0, 0}, o, z, y},
                                    {{s, s, 1}, x, y, z}});
             }
             return f;
         },
         nullptr, "non-manifold edges", 0, 1, 0, 0, 0},
        {"a zero-area facet",
         [] {
             std::vector<Facette> f = Cube();
             // Two corners coincide. The remaining side lies on an edge of the cube, yet no
             // non-manifold edge is expected: a degenerate facet is counted as such and must not
             // add to the edge uses, the normal mismatches or the volume.
             f.push_back({{0, 0, 1}, {1, 1, 1}, {1, 1, 1}, {-1, 1, 1}});
             return f;
         },
         8.0, nullptr, 0, 0, 0, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const ordered_json s = Stats_De(c.Piece());
        EXPECT_EQ(s["volume"], c.Volume);
        EXPECT_EQ(s["volume_missing"], c.Raison);
        EXPECT_EQ(s["open_edges"], c.Ouvertes);
        EXPECT_EQ(s["non_manifold_edges"], c.Non_Manifold);
        EXPECT_EQ(s["misoriented_edges"], c.Mal_Orientees);
        EXPECT_EQ(s["degenerate_facets"], c.Degenerees);
        EXPECT_EQ(s["normal_mismatches"], c.Discordantes);
    }
}

TEST_F(Info_Stats, EmptyPartHasNoBoxNorVolume) {
    const std::string f = dossier.Ecrit("vide.stl", "solid vide\r\nendsolid vide\r\n");
    const Resultat_Processus r = Lance_Info({"--json", "--stats", f});
    const ordered_json s = ordered_json::parse(r.Sortie).at("stats");
    EXPECT_EQ(s["facets"], 0);
    // With no vertices the box and the size are null rather than zeros, while the area is a real
    // 0, the sum over no facets.
    EXPECT_TRUE(s["bbox"].is_null());
    EXPECT_TRUE(s["size"].is_null());
    EXPECT_EQ(s["area"], 0.0);
    EXPECT_TRUE(s["volume"].is_null());
    EXPECT_EQ(s["volume_missing"], "no facets");
}

// The lines of a text report, without the two times, which differ from run to run.
std::string Sans_Temps(const std::string& texte) {
    std::istringstream lignes(texte);
    std::string ligne, reste;
    while (std::getline(lignes, ligne)) {
        // Matches the start of the line only, so a line that merely contains one of these words is
        // kept.
        if (!ligne.starts_with("load:") && !ligne.starts_with("stats:")) {
            reste += ligne + '\n';
        }
    }
    return reste;
}

// The text report with --stats is the one without, then the figures' lines.
TEST_F(Info_Stats, TextLinesComeAfterTheSummary) {
    const std::string f = dossier.Ecrit("cube.stl", Ascii(Cube()));
    const Resultat_Processus sans = Lance_Info({f});
    const Resultat_Processus avec = Lance_Info({"--stats", f});
    ASSERT_EQ(avec.Statut, 0) << avec.Erreurs;
    // The expected text is built from the run without --stats, so an extra line, a missing one or
    // a changed order makes the comparison fail.
    const std::string attendu = Sans_Temps(sans.Sortie) +
                                "size:    2 x 2 x 2\n"
                                "corners: (-1, -1, -1) to (1, 1, 1)\n"
                                "area:    24\n"
                                "volume:  8\n"
                                "edges:   18: 0 open, 0 non-manifold, 0 misoriented\n"
                                "defects: 0 degenerate facets, 0 normals more than 45 degrees off\n";
    EXPECT_EQ(Sans_Temps(avec.Sortie), attendu);
    // Sans_Temps has dropped the line with the stats time, so its presence is checked here, along
    // with the report ending in " s" and a line end: those three characters must start at size -
    // 3.
    EXPECT_NE(avec.Sortie.find("\nstats:   "), std::string::npos);
    EXPECT_EQ(avec.Sortie.rfind(" s\n"), avec.Sortie.size() - 3);

    std::vector<Facette> ouverte = Cube();
    // Removing a single facet leaves its three sides open, so the text report gives the reason
    // where the volume would be.
    ouverte.pop_back();
    const Resultat_Processus r = Lance_Info({"--stats", dossier.Ecrit("ouverte.stl", Ascii(ouverte))});
    EXPECT_NE(r.Sortie.find("\nvolume:  not given: open edges\n"), std::string::npos) << r.Sortie;
}

// Sets an environment variable for the programs the test starts, and puts it back.
class Variable_Env {
  public:
    Variable_Env(const char* nom, const char* valeur) : nom_(nom) {
        // The old value is copied before setenv is called, as the pointer from getenv may no
        // longer be valid after it.
        if (const char* v = std::getenv(nom)) {
            avant_ = v;
        }
        ::setenv(nom, valeur, 1);
    }
    ~Variable_Env() {
        if (avant_.empty()) {
            ::unsetenv(nom_);
        } else {
            ::setenv(nom_, avant_.c_str(), 1);
        }
    }
    // A copy would restore the variable a second time, perhaps after other code had changed it.
    Variable_Env(const Variable_Env&) = delete;
    Variable_Env& operator=(const Variable_Env&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* nom_;
    std::string avant_;
};

// Figures that are not whole numbers, written with "." under a user's comma-decimal locale, in the
// JSON text itself and in the text report: the cube of side 1.5.
TEST_F(Info_Stats, PointDecimalUnderAFrenchLocale) {
    // Declared before the runs so that both start with the variable set. The destructor puts it
    // back even when an ASSERT leaves the test early.
    const Variable_Env francais("LC_ALL", "fr_FR.UTF-8");
    // Scaling by 0.75 gives a side of 1.5, so an area of 6 x 2.25 = 13.5 and a volume of 3.375.
    // All of these are exact in binary, so the digits expected below are not subject to rounding.
    const std::string f = dossier.Ecrit("cube.stl", Ascii(Mis_A_L_Echelle(Cube(), 0.75)));
    const Resultat_Processus j = Lance_Info({"--json", "--stats", f});
    ASSERT_EQ(j.Statut, 0) << j.Erreurs;
    // The raw text is searched because the exact spelling matters: with decimal commas,
    // [1.5,1.5,1.5] would read as six numbers.
    EXPECT_NE(j.Sortie.find("\"stats\":{\"facets\":12,\"bbox\":{\"min\":[-0.75,-0.75,-0.75],"
                            "\"max\":[0.75,0.75,0.75]},\"size\":[1.5,1.5,1.5],\"area\":13.5,"
                            "\"volume\":3.375,\"volume_missing\":null,"),
              std::string::npos)
        << j.Sortie;
    const Resultat_Processus t = Lance_Info({"--stats", f});
    ASSERT_EQ(t.Statut, 0) << t.Erreurs;
    EXPECT_NE(t.Sortie.find("size:    1.5 x 1.5 x 1.5\n"
                            "corners: (-0.75, -0.75, -0.75) to (0.75, 0.75, 0.75)\n"
                            "area:    13.5\n"
                            "volume:  3.375\n"),
              std::string::npos)
        << t.Sortie;
}

// A load that fails: the same report, failure box, status and error output as without --stats,
// then the figures of what the load left in the part.
TEST_F(Info_Stats, FailedLoadsReportAsWithout) {
    // Two facets of the cube's top face, then the file ends where the third of five should be.
    Fichier_Binaire coupe;
    coupe.Entete = "coupe";
    coupe.Facettes = {{{0, 0, 1}, {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}}}},
                      {{0, 0, 1}, {{{-1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}}};
    // The header announces five facets while only two records follow, so the load fails after
    // reading both. They form a 2 x 2 square, which gives the area 4 and the 4 open edges expected
    // below; their shared diagonal is not open.
    coupe.Compte = 5;
    struct Cas {
        const char* Nom;
        std::string Fichier;
        int Facettes;
        double Aire;
        int Ouvertes;
    };
    const Cas cas[] = {
        {"missing", dossier.Chemin("absente.stl"), 0, 0.0, 0},
        {"LF line ends", dossier.Ecrit("unix.stl", "solid a\nendsolid a\n"), 0, 0.0, 0},
        {"binary cut short", dossier.Ecrit("coupe.stl", coupe.Octets()), 2, 4.0, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Resultat_Processus sans = Lance_Info({"--json", c.Fichier});
        const Resultat_Processus avec = Lance_Info({"--json", "--stats", c.Fichier});
        EXPECT_EQ(sans.Statut, 1);
        EXPECT_EQ(avec.Statut, sans.Statut);
        EXPECT_EQ(avec.Erreurs, sans.Erreurs);
        ordered_json j_sans = ordered_json::parse(sans.Sortie), j_avec = ordered_json::parse(avec.Sortie);
        EXPECT_TRUE(j_avec["failure"].is_object());
        const ordered_json s = j_avec["stats"];
        // "stats" is in one report only and "seconds" differs between runs. Everything else must
        // be equal, the failure box included.
        for (const char* cle : {"stats", "seconds"}) {
            j_avec.erase(cle);
            j_sans.erase(cle);
        }
        EXPECT_EQ(j_avec, j_sans);
        EXPECT_EQ(s["facets"], c.Facettes);
        EXPECT_EQ(s["area"], c.Aire);
        EXPECT_TRUE(s["volume"].is_null());
        EXPECT_EQ(s["open_edges"], c.Ouvertes);

        const Resultat_Processus texte_sans = Lance_Info({c.Fichier});
        const Resultat_Processus texte_avec = Lance_Info({"--stats", c.Fichier});
        EXPECT_EQ(texte_avec.Statut, texte_sans.Statut);
        EXPECT_NE(texte_sans.Sortie.find("load failure box: ["), std::string::npos) << texte_sans.Sortie;
        // Only a prefix can be asked for, since the report with --stats goes on with the figures'
        // lines.
        EXPECT_TRUE(Sans_Temps(texte_avec.Sortie).starts_with(Sans_Temps(texte_sans.Sortie)))
            << texte_avec.Sortie;
        EXPECT_NE(texte_avec.Sortie.find("\nvolume:  not given: "), std::string::npos) << texte_avec.Sortie;
    }
}

// A generated binary torus: the floats of the file, every edge used twice, the volume close to the
// smooth torus's 2 pi^2 R r^2 (R = 2r = 2 x 200 / 6) and a little below it.
TEST_F(Info_Stats, TorusFromTheGenerator) {
    const std::string f = dossier.Chemin("tore.stl");
    // The number on the command line is not taken as the exact facet count; the checks below use
    // the count that the report gives.
    ASSERT_EQ(Lance(NUBRIK_GENERE, {"--binaire", "tore", "100000", f}, dossier.Chemin()).Statut, 0);
    const Resultat_Processus r = Lance_Info({"--json", "--stats", f});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    const json j = json::parse(r.Sortie);
    const json& s = j["stats"];
    EXPECT_EQ(s["facets"], j["facets"]);
    // On a closed mesh each facet has three sides and each edge serves two facets, so 2E = 3F.
    // Multiplying both sides avoids an integer division that could hide an odd count.
    EXPECT_EQ(2 * s["edges"].get<std::int64_t>(), 3 * s["facets"].get<std::int64_t>());
    EXPECT_EQ(s["bbox"], j["bbox"]);
    EXPECT_EQ(s["open_edges"], 0);
    EXPECT_EQ(s["misoriented_edges"], 0);
    EXPECT_EQ(s["normal_mismatches"], 0);
    // The tube radius is 200 / 6, about 33.3, and R is twice that, so the smooth volume is 4 pi^2
    // r^3, about 1.46 million. The flat facets must come within 0.1 % of it from below.
    const double r_tube = 200.0 / 6,
                 lisse = 2 * std::numbers::pi * std::numbers::pi * 2 * r_tube * r_tube * r_tube;
    ASSERT_TRUE(s["volume"].is_number());
    EXPECT_LT(s["volume"].get<double>(), lisse);
    EXPECT_GT(s["volume"].get<double>(), 0.999 * lisse);
}

} // namespace
