// nubrik-genere run as a process; its files loaded back through nubrik-info.

#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Processus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using nlohmann::json;

namespace {

using Sommet = std::array<double, 3>;

Sommet Lit_Sommet(const json& j) {
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>()};
}

Sommet Moins(const Sommet& a, const Sommet& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Cross product, right-handed: (1,0,0) by (0,1,0) gives (0,0,1). For a triangle wound
// counter-clockwise it points at the viewer.
Sommet Vectoriel(const Sommet& a, const Sommet& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Scalaire(const Sommet& a, const Sommet& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// One number as the generator writes it, " 1.234567e+01" or " -1.234567e-01", taken off `texte`.
bool Nombre_Ecrit(std::string_view& texte) {
    if (!texte.starts_with(' ')) {
        return false;
    }
    // Takes the space and any minus together, so both signs leave the same 12-character form to
    // match. After a failure texte may already be shortened, so callers must stop there.
    texte.remove_prefix(texte.starts_with(" -") ? 2 : 1);
    const std::string_view forme = "0.000000e+00"; // 0: any digit, +: either sign
    if (texte.size() < forme.size()) {
        return false;
    }
    // Matches character by character. A three-digit exponent such as e+101 passes here but leaves
    // a "1" behind, which the next call or the final empty test refuses.
    for (std::size_t i = 0; i < forme.size(); ++i) {
        const char c = texte[i], f = forme[i];
        const bool ok = f == '0' ? (c >= '0' && c <= '9') : f == '+' ? (c == '+' || c == '-') : c == f;
        if (!ok) {
            return false;
        }
    }
    texte.remove_prefix(forme.size());
    return true;
}

// Every line the generator writes, CR LF removed: the fixed keyword lines and the number lines.
bool Ligne_Attendue(std::string_view ligne) {
    for (std::string_view fixe : {"    outer loop", "    endloop", "  endfacet"}) {
        if (ligne == fixe) {
            return true;
        }
    }
    for (std::string_view debut : {"solid ", "endsolid "}) {
        // Strictly longer, so a "solid " line without a name is refused.
        if (ligne.size() > debut.size() && ligne.starts_with(debut)) {
            return true;
        }
    }
    for (std::string_view debut : {"  facet normal", "      vertex"}) {
        if (ligne.starts_with(debut)) {
            ligne.remove_prefix(debut.size());
            // The order matters: each call takes one number off the front, and empty() then
            // refuses anything after the third.
            return Nombre_Ecrit(ligne) && Nombre_Ecrit(ligne) && Nombre_Ecrit(ligne) && ligne.empty();
        }
    }
    return false;
}

// googletest builds a new fixture for each test, so each one starts with an empty folder.
class Genere : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier;
};

TEST_F(Genere, ShapesAreClosedConsistentAndLoadWithTheFacetCountWritten) {
    struct Cas {
        const char* forme;
        std::size_t demandees;
        double tolerance; // relative distance allowed between the count asked for and the one written
    };
    // A tolerance of 0.0 demands exactly 12 facets, two for each face of the cube; 0.1 on 4000
    // accepts 3600 to 4400.
    const Cas cas[] = {{"cube", 12, 0.0},
                       {"cube", 300, 0.1},
                       {"tore", 1500, 0.1},
                       {"sphere", 800, 0.1},
                       {"engrenage", 4000, 0.1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.forme) + " " + std::to_string(c.demandees));
        const std::string chemin = (dossier.Chemin() / "forme.stl").string();
        const Resultat_Processus g =
            Lance(NUBRIK_GENERE, {c.forme, std::to_string(c.demandees), chemin}, dossier.Chemin());
        ASSERT_EQ(g.Statut, 0) << g.Erreurs;
        std::size_t ecrites = 0;
        // The starred conversion skips the leading word without storing it, so a return of 1 means
        // that the count itself was read.
        ASSERT_EQ(std::sscanf(g.Sortie.c_str(), "%*[a-z]: %zu facets", &ecrites), 1) << g.Sortie;
        EXPECT_LE(std::abs(static_cast<double>(ecrites) - static_cast<double>(c.demandees)),
                  c.tolerance * static_cast<double>(c.demandees));

        // CR LF everywhere, and every line one of the expected forms.
        const std::string texte = Lit_Fichier(chemin);
        std::size_t lignes = 0;
        std::size_t debut = 0;
        while (debut < texte.size()) {
            const std::size_t fin = texte.find("\r\n", debut);
            ASSERT_NE(fin, std::string::npos) << "last line without CR LF";
            const std::string ligne = texte.substr(debut, fin - debut);
            // The search stops at the first CR LF pair, so a stray CR or LF before it ends up
            // inside the line and is caught here.
            ASSERT_EQ(ligne.find_first_of("\r\n"), std::string::npos) << "lone CR or LF in: " << ligne;
            ASSERT_TRUE(Ligne_Attendue(ligne)) << ligne;
            ++lignes;
            debut = fin + 2;
        }
        // Seven lines a facet (normal, outer loop, three vertices, endloop, endfacet) plus the
        // solid and endsolid lines: 12 facets give 86.
        EXPECT_EQ(lignes, 7 * ecrites + 2);

        const Resultat_Processus info = Lance(NUBRIK_INFO, {"--json", "--dump", chemin}, dossier.Chemin());
        ASSERT_EQ(info.Statut, 0) << info.Sortie;
        const json j = json::parse(info.Sortie);
        EXPECT_EQ(j["name"], c.forme);
        ASSERT_EQ(j["facets"].get<std::size_t>(), ecrites);
        const json& sommets = j["Sommets"];
        const json& normales = j["Normales"];

        // Each directed edge once, and its reverse once: every edge is shared by exactly two facets
        // that run along it in opposite directions, so the surface is closed and consistently wound.
        std::map<std::array<Sommet, 2>, int> aretes;
        double volume = 0.0;
        for (std::size_t f = 0; f < ecrites; ++f) {
            const Sommet a = Lit_Sommet(sommets[3 * f]), b = Lit_Sommet(sommets[3 * f + 1]),
                         s = Lit_Sommet(sommets[3 * f + 2]);
            for (const auto& arete : {std::array{a, b}, std::array{b, s}, std::array{s, a}}) {
                // Vertices are compared as exact doubles, so a corner shared by several facets
                // must be read back identical from each of them, or its edges would look open.
                ++aretes[arete];
            }
            const Sommet n = Lit_Sommet(normales[f]);
            // Normals are written with seven significant digits, so their length is 1 only to
            // within rounding.
            ASSERT_NEAR(std::sqrt(Scalaire(n, n)), 1.0, 1e-6) << "facet " << f;
            ASSERT_GT(Scalaire(n, Vectoriel(Moins(b, a), Moins(s, a))), 0.0)
                << "normal against winding, facet " << f;
            // Signed volume of the tetrahedron from the origin to the facet: (1,0,0), (0,1,0),
            // (0,0,1) gives 1/6. Over a closed surface the parts outside the solid cancel out,
            // wherever the origin lies.
            volume += Scalaire(a, Vectoriel(b, s)) / 6.0;
        }
        for (const auto& [arete, nombre] : aretes) {
            ASSERT_EQ(nombre, 1) << "edge run twice the same way";
            // find leaves the map as it is, where operator[] would insert the missing edge during
            // the loop and hide the gap.
            const auto inverse = aretes.find({arete[1], arete[0]});
            ASSERT_TRUE(inverse != aretes.end()) << "edge on one facet only";
            ASSERT_EQ(inverse->second, 1);
        }
        // Counter-clockwise seen from outside: the enclosed volume comes out positive.
        EXPECT_GT(volume, 0.0);

        // Default size 200, resting on z = 0.
        const json& bbox = j["bbox"];
        // The base must lie at exactly 0, while the width in x may be off by 2 units.
        EXPECT_EQ(bbox["min"][2], 0.0);
        EXPECT_NEAR(bbox["max"][0].get<double>() - bbox["min"][0].get<double>(), 200.0, 2.0);
    }
}

TEST_F(Genere, LfOnlyOutputIsWhatTheViewerRefuses) {
    const std::string chemin = (dossier.Chemin() / "unix.stl").string();
    const Resultat_Processus g = Lance(NUBRIK_GENERE, {"--lf", "tore", "100", chemin}, dossier.Chemin());
    ASSERT_EQ(g.Statut, 0) << g.Erreurs;
    const std::string texte = Lit_Fichier(chemin);
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    // At seven lines a facet plus two, more than 700 line feeds takes at least 100 facets: 99
    // would give 695.
    EXPECT_GT(std::count(texte.begin(), texte.end(), '\n'), 700);

    const Resultat_Processus info = Lance(NUBRIK_INFO, {"--json", chemin}, dossier.Chemin());
    EXPECT_EQ(info.Statut, 1);
    // nubrik-info still prints its JSON when the load fails, so the output can be parsed despite
    // the exit status of 1.
    EXPECT_EQ(json::parse(info.Sortie)["failure"]["text"], "Attention Fichier Ascii UNIX");
}

TEST_F(Genere, SizeAndNameOptions) {
    const std::string chemin = (dossier.Chemin() / "cube.stl").string();
    ASSERT_EQ(
        Lance(NUBRIK_GENERE, {"--size", "50", "--name", "petit cube", "cube", "12", chemin}, dossier.Chemin())
            .Statut,
        0);
    const json j = json::parse(Lance(NUBRIK_INFO, {"--json", chemin}, dossier.Chemin()).Sortie);
    EXPECT_EQ(j["name"], "petit cube");
    // Size 50 is centred on x and y and rests on z = 0, hence -25 to 25 and 0 to 50. The whole
    // object is compared, so an extra key would fail too.
    EXPECT_EQ(j["bbox"], json({{"min", {-25.0, -25.0, 0.0}}, {"max", {25.0, 25.0, 50.0}}}));
}

TEST_F(Genere, BinaryOutputHoldsTheSameMeshAsTheText) {
    const std::string texte = (dossier.Chemin() / "tore.stl").string();
    const std::string binaire = (dossier.Chemin() / "tore-binaire.stl").string();
    ASSERT_EQ(Lance(NUBRIK_GENERE, {"tore", "600", texte}, dossier.Chemin()).Statut, 0);
    const Resultat_Processus g =
        Lance(NUBRIK_GENERE, {"--binaire", "--name", "anneau", "tore", "600", binaire}, dossier.Chemin());
    ASSERT_EQ(g.Statut, 0) << g.Erreurs;
    std::size_t ecrites = 0;
    ASSERT_EQ(std::sscanf(g.Sortie.c_str(), "%*[a-z]: %zu facets", &ecrites), 1) << g.Sortie;

    // The header: the name, then NULs to 80 bytes; the count; 50 bytes a facet.
    const std::string octets = Lit_Fichier(binaire);
    // Checked before the bytes below are indexed. For 600 facets it comes to 30084.
    ASSERT_EQ(octets.size(), 84 + 50 * ecrites);
    EXPECT_EQ(octets.substr(0, 80), "anneau" + std::string(74, '\0'));
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended: a count
    // of 1000 is stored as E8 03 00 00 and must give 232 + 3 * 256.
    const auto u = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(octets[i]));
    };
    EXPECT_EQ(u(80) | u(81) << 8 | u(82) << 16 | u(83) << 24, ecrites);

    // Read back, the binary file gives the text's mesh to float precision.
    const json a = json::parse(Lance(NUBRIK_INFO, {"--json", "--dump", texte}, dossier.Chemin()).Sortie);
    const json b = json::parse(Lance(NUBRIK_INFO, {"--json", "--dump", binaire}, dossier.Chemin()).Sortie);
    ASSERT_TRUE(b["failure"].is_null()) << b["failure"];
    EXPECT_EQ(b["name"], "anneau");
    // Equal counts come first, since the loop below pairs elements by index.
    ASSERT_EQ(b["facets"], a["facets"]);
    for (const char* tableau : {"Normales", "Sommets"}) {
        SCOPED_TRACE(tableau);
        ASSERT_EQ(a[tableau].size(), b[tableau].size());
        for (std::size_t i = 0; i < a[tableau].size(); ++i) {
            const Sommet p = Lit_Sommet(a[tableau][i]), q = Lit_Sommet(b[tableau][i]);
            for (int k = 0; k < 3; ++k) {
                // Between 10 and 100 the text keeps steps of 1e-5 and floats lie closer than that,
                // so 1e-4 covers both roundings.
                ASSERT_NEAR(p[k], q[k], 1e-4) << "element " << i;
            }
        }
    }
}

TEST_F(Genere, BadArgumentsExitWithTwoAndWriteNothing) {
    const std::string chemin = (dossier.Chemin() / "x.stl").string();
    // The rows cover missing arguments, an unknown shape, unusable counts, a negative size, an
    // unknown option and two options that exclude each other.
    const std::vector<std::vector<std::string>> cas = {
        {},
        {"tore", "100"},
        {"pyramide", "100", chemin},
        {"tore", "0", chemin},
        {"tore", "12abc", chemin},
        {"tore", "100000001", chemin},
        {"--size", "-3", "tore", "100", chemin},
        {"--bogus", "tore", "100", chemin},
        {"--lf", "--binaire", "tore", "100", chemin},
    };
    for (const auto& arguments : cas) {
        const Resultat_Processus r = Lance(NUBRIK_GENERE, arguments, dossier.Chemin());
        EXPECT_EQ(r.Statut, 2) << r.Erreurs;
        EXPECT_NE(r.Erreurs.find("usage: nubrik-genere"), std::string::npos);
        // The rows share one path in a fresh folder, so a file left by any of them would show
        // here.
        EXPECT_FALSE(std::filesystem::exists(chemin));
    }
}

TEST_F(Genere, UnwritablePathIsAClearFailure) {
    // The folder "absent" is never created, so opening the file fails whatever rights the user
    // running the test has.
    const std::string chemin = (dossier.Chemin() / "absent" / "x.stl").string();
    const Resultat_Processus r = Lance(NUBRIK_GENERE, {"cube", "12", chemin}, dossier.Chemin());
    EXPECT_EQ(r.Statut, 1);
    // rfind from position 0 can match only at the start, which makes this a prefix test; the
    // reason after the last colon is left free.
    EXPECT_EQ(r.Erreurs.rfind("nubrik-genere: cannot write " + chemin + ": ", 0), 0u) << r.Erreurs;
}

} // namespace
