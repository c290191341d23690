// Binary STL files loaded through Charger_STL: the facets, the bounds, the box and the progress
// lines, for sound and damaged files, and the same mesh in ASCII and binary.

#include "model/Etat_Vue.h"
#include "model/Examen_STL.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "tests/model/Montage_Lecture.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Fichier_Binaire.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Compares an array with the expected elements, the closing (0, 0, 0) included. The sizes are
// checked first, since the loop indexes `tableau` up to the size of `attendu`; that ASSERT leaves
// only this function, and the calling test goes on with its other checks.
void Attendu_Tableau(const Tableau_Points& tableau, const std::vector<Point3D>& attendu, const char* nom) {
    ASSERT_EQ(tableau.Taille(), attendu.size()) << nom;
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        const Point3D& p = tableau[static_cast<std::int64_t>(i)];
        EXPECT_EQ(p, attendu[i]) << nom << "(" << i << ") = (" << p.X << ", " << p.Y << ", " << p.Z << ")";
    }
}

// The two facets of the reader's reference case, with its name.
Fichier_Binaire Deux_Facettes() {
    Fichier_Binaire f;
    f.Entete = "my part";
    f.Facettes = {
        {{3, 0, 4}, {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}},
        {{0, 0, -1}, {{{1, -1, 5}, {2, 2, 2}, {0, 0, 0}}}},
    };
    return f;
}

// n facets give n + 1 normals and centres, the last one (0, 0, 0). Normals are stored at unit
// length: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
const std::vector<Point3D> Normales_Deux = {{0.6, 0, 0.8}, {0, 0, -1}, {0, 0, 0}};
// A centre is (s1 + s2) / 4 + s3 / 2. For the second facet, X = (1 + 2) / 4 + 0 = 0.75, Y = (-1 +
// 2) / 4 + 0 = 0.25 and Z = (5 + 2) / 4 + 0 = 1.75.
const std::vector<Point3D> Centres_Deux = {{1, 2, 0}, {0.75, 0.25, 1.75}, {0, 0, 0}};
// Vertices stay in file order, vertex k of facet i at 3 * i + k counted from 0, then the closing
// element: 3 * 2 + 1 = 7 in all.
const std::vector<Point3D> Sommets_Deux = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, -1, 5},
                                           {2, 2, 2}, {0, 0, 0}, {0, 0, 0}};

// Gives each test a temporary directory of its own. Charge_Fichier leaves its mesh and view in
// globals such as Piece, Enc_Min and Grille_Taille, so a test has to read them before it loads
// another file.
class STL_Binaire : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier_;
};

TEST_F(STL_Binaire, UnFichierSimpleDonneLesFacettesLesLignesEtLaVue) {
    const std::string chemin = dossier_.Chemin("deux.stl");
    Ecrit_Fichier(chemin, Deux_Facettes().Octets());
    const Chargement c = Charge_Fichier(chemin);

    EXPECT_TRUE(c.Fenetre.Boites().empty());
    EXPECT_EQ(c.Nom, "my part");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
    Attendu_Tableau(Piece.Geometrie.Normales, Normales_Deux, "Normales");
    Attendu_Tableau(Piece.Geometrie.Centres, Centres_Deux, "Centres");
    Attendu_Tableau(Piece.Geometrie.Sommets, Sommets_Deux, "Sommets");
    // The lowest Y and the highest Z come from vertex (1, -1, 5) of the second facet, the 4s from
    // the first: the box spans both.
    EXPECT_EQ(Enc_Min, (Point3D{0, -1, 0}));
    EXPECT_EQ(Enc_Max, (Point3D{4, 4, 5}));
    EXPECT_EQ(c.Fenetre.Lignes(),
              (std::vector<std::string>{"CHARGEMENT DE " + chemin, "Maillage de 2 Facettes",
                                        "Mise a jour paramètres de visu : 100"}));
    EXPECT_EQ(Grille_Taille, 100);
    EXPECT_EQ(Grille_Pas, 2);
    // Every progress line let events run, as in the ASCII reader.
    EXPECT_EQ(c.Fenetre.Evenements_Traites(), 3);
}

TEST_F(STL_Binaire, UnEnteteQuiCommenceParSolidEstLuEnBinaire) {
    // Many exporters write "solid" at the start of a binary header: the ASCII reader would take
    // the whole file for one line.
    Fichier_Binaire f = Deux_Facettes();
    // With "solid" in front and a space as padding, the header looks like the first line of a
    // text; the file must be told apart by what follows it.
    f.Entete = "solid my part";
    f.Remplissage = ' ';
    const std::string chemin = dossier_.Chemin("solid.stl");
    Ecrit_Fichier(chemin, f.Octets());
    const Chargement c = Charge_Fichier(chemin);

    EXPECT_TRUE(c.Fenetre.Boites().empty());
    EXPECT_EQ(c.Nom, "solid my part");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
    Attendu_Tableau(Piece.Geometrie.Sommets, Sommets_Deux, "Sommets");
    EXPECT_EQ(c.Fenetre.Lignes().size(), 3u);
}

TEST_F(STL_Binaire, LeNomEstLEnteteJusquAuPremierNulSansBlancsAuxBouts) {
    struct Cas {
        std::string Entete;
        char Remplissage;
        std::string Nom;
    };
    const std::string quatre_vingts(80, 'x');
    // The name ends at the first NUL and is then trimmed of spaces, tabs and line ends, while the
    // double space inside "pièce  n°1" stays. The case with a NUL in it gives a length, since a
    // plain literal would stop there. Eighty letters fill the header with no NUL to end the name,
    // which must not run on into the count.
    const std::vector<Cas> cas = {
        {"", '\0', ""},
        {" \t \r\n", '\0', ""},
        {"", ' ', ""},
        {"  pièce  n°1\t", '\0', "pièce  n°1"},
        {std::string("avant\0après", 11), ' ', "avant"},
        {quatre_vingts, '\0', quatre_vingts},
    };
    for (const Cas& k : cas) {
        Fichier_Binaire f = Deux_Facettes();
        f.Entete = k.Entete;
        f.Remplissage = k.Remplissage;
        const std::string chemin = dossier_.Chemin("nom.stl");
        Ecrit_Fichier(chemin, f.Octets());
        const Chargement c = Charge_Fichier(chemin);
        EXPECT_EQ(c.Nom, k.Nom) << "header \"" << k.Entete << "\"";
        EXPECT_TRUE(c.Fenetre.Boites().empty()) << "header \"" << k.Entete << "\"";
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
    }
}

TEST_F(STL_Binaire, UnFichierTronqueGardeLesFacettesCompletes) {
    Fichier_Binaire f = Deux_Facettes();
    // The count announces 84 + 3 * 50 = 234 bytes and the file holds 184 + 20 = 204, so 2 facets
    // are complete.
    f.Compte = 3;
    const std::string chemin = dossier_.Chemin("tronque.stl");
    Ecrit_Fichier(chemin, f.Octets() + std::string(20, '\x11')); // a third facet cut after 20 bytes
    const Chargement c = Charge_Fichier(chemin);

    ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
    EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #62");
    EXPECT_EQ(c.Fenetre.Boites()[0].Texte,
              "Tentative de lecture au-delà de la fin du fichier : le fichier STL binaire " + chemin +
                  " est tronqué : 2 facettes complètes sur les 3 annoncées");
    EXPECT_EQ(c.Nom, "my part");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
    Attendu_Tableau(Piece.Geometrie.Normales, Normales_Deux, "Normales");
    Attendu_Tableau(Piece.Geometrie.Centres, Centres_Deux, "Centres");
    Attendu_Tableau(Piece.Geometrie.Sommets, Sommets_Deux, "Sommets");
    EXPECT_EQ(Enc_Max, (Point3D{4, 4, 5}));
    // The view is not fitted and no later progress line is shown.
    EXPECT_EQ(c.Fenetre.Lignes(), (std::vector<std::string>{"CHARGEMENT DE " + chemin}));
    EXPECT_EQ(Grille_Taille, 1000);
}

TEST_F(STL_Binaire, UnFichierCoupeDansSonCompteEstTronque) {
    Fichier_Binaire f;
    f.Entete = "court";
    const std::string chemin = dossier_.Chemin("court.stl");
    // 80 bytes of header and 2 of the 4 of the count: the name can be read, the number of facets
    // cannot.
    Ecrit_Fichier(chemin, f.Octets().substr(0, 82));
    const Chargement c = Charge_Fichier(chemin);

    ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
    EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #62");
    EXPECT_NE(c.Fenetre.Boites()[0].Texte.find("tronqué"), std::string::npos) << c.Fenetre.Boites()[0].Texte;
    EXPECT_EQ(c.Nom, "court");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), 1u);
}

TEST_F(STL_Binaire, UnCompteQuiNeCorrespondPasALaTailleEstSignale) {
    Fichier_Binaire f = Deux_Facettes();
    f.Compte = 1; // two facets follow
    const std::string chemin = dossier_.Chemin("compte.stl");
    Ecrit_Fichier(chemin, f.Octets());
    const Chargement c = Charge_Fichier(chemin);

    ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
    EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #321");
    // 184 = 84 + 2 * 50 is the real size, 134 = 84 + 1 * 50 the one the count gives. A file that
    // is too long gets the format error, not the end-of-file error of a short one.
    EXPECT_EQ(c.Fenetre.Boites()[0].Texte,
              "Format de fichier non valide : le fichier STL binaire " + chemin +
                  " fait 184 octets alors que ses 1 facettes annoncées en font 134");
    // The facets the count announces are read.
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 1.0);
    Attendu_Tableau(Piece.Geometrie.Normales, {{0.6, 0, 0.8}, {0, 0, 0}}, "Normales");
    Attendu_Tableau(Piece.Geometrie.Sommets, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}}, "Sommets");
    EXPECT_EQ(c.Fenetre.Lignes().size(), 1u);
}

TEST_F(STL_Binaire, UneValeurNonFinieArreteLaLectureAvantSaFacette) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Cas {
        int Facette; // 0 or 1
        int Valeur;  // 0..2 the normal, 3..11 the vertices
        float Nombre;
        std::string Quoi;
    };
    // The first case is value 3 + 3 * 1 + 2 = 8, the Z of the second vertex. The messages count
    // facets and vertices from 1, the indices here from 0. Together the cases cover both
    // infinities, NaN with either sign, the normal and each of the three vertices.
    const std::vector<Cas> cas = {
        {1, 3 + 3 * 1 + 2, nan, "le sommet 2 de la facette N°2"},
        {0, 0, inf, "la normale de la facette N°1"},
        {0, 2, -inf, "la normale de la facette N°1"},
        {1, 3, -nan, "le sommet 1 de la facette N°2"},
        {1, 11, inf, "le sommet 3 de la facette N°2"},
    };
    for (const Cas& k : cas) {
        Fichier_Binaire f = Deux_Facettes();
        Facette_Binaire& visee = f.Facettes[static_cast<std::size_t>(k.Facette)];
        if (k.Valeur < 3) {
            visee.Normale[static_cast<std::size_t>(k.Valeur)] = k.Nombre;
        } else {
            // Values 3 to 11 run through the vertices three at a time: 11 gives vertex (11 - 3) /
            // 3 = 2 and coordinate (11 - 3) % 3 = 2, the last Z.
            visee.Sommets[static_cast<std::size_t>((k.Valeur - 3) / 3)]
                         [static_cast<std::size_t>((k.Valeur - 3) % 3)] = k.Nombre;
        }
        const std::string chemin = dossier_.Chemin("non_fini.stl");
        Ecrit_Fichier(chemin, f.Octets());
        const Chargement c = Charge_Fichier(chemin);

        ASSERT_EQ(c.Fenetre.Boites().size(), 1u) << k.Quoi;
        EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #321");
        EXPECT_EQ(c.Fenetre.Boites()[0].Texte, "Format de fichier non valide : valeur infinie ou NaN dans " +
                                                   k.Quoi + " du fichier STL binaire " + chemin);
        EXPECT_EQ(c.Nom, "my part");
        // The facets before the bad one are kept whole; nothing of the bad one is stored.
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, static_cast<double>(k.Facette)) << k.Quoi;
        EXPECT_EQ(Piece.Geometrie.Normales.Taille(), static_cast<std::size_t>(k.Facette + 1));
        EXPECT_EQ(Piece.Geometrie.Centres.Taille(), static_cast<std::size_t>(k.Facette + 1));
        EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), static_cast<std::size_t>(3 * k.Facette + 1));
        if (k.Facette == 1) {
            // The second facet would have taken Y down to -1 and Z up to 5: even when its first
            // vertices are finite and only the last one is bad, they must not widen the box.
            EXPECT_EQ(Enc_Min, (Point3D{0, 0, 0}));
            EXPECT_EQ(Enc_Max, (Point3D{4, 4, 0}));
            EXPECT_EQ(Piece.Geometrie.Centres[0], (Point3D{1, 2, 0}));
        } else {
            // With no facet before the bad one the box is still the empty one, its maximum below
            // any value a float can hold.
            EXPECT_EQ(Enc_Max.X, -9E+99);
        }
        EXPECT_EQ(c.Fenetre.Lignes().size(), 1u);
    }
}

TEST_F(STL_Binaire, SansFacetteLeComptageEstAfficheEtLaVueEchoue) {
    // As in the ASCII reader: no vertex leaves the empty box, which the fit cannot take.
    Fichier_Binaire f;
    f.Entete = "vide";
    const std::string chemin = dossier_.Chemin("vide.stl");
    Ecrit_Fichier(chemin, f.Octets());
    const Chargement c = Charge_Fichier(chemin);

    EXPECT_EQ(c.Nom, "vide");
    // The count line is shown and the line of the view is missing, because the fit fails between
    // the two.
    EXPECT_EQ(c.Fenetre.Lignes(),
              (std::vector<std::string>{"CHARGEMENT DE " + chemin, "Maillage de 0 Facettes"}));
    ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
    EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #6");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(Piece.Geometrie.Normales.Taille(), 1u);
}

TEST_F(STL_Binaire, LeMemeMaillageEnAsciiEtEnBinaireDonneLaMemeGeometrie) {
    // More facets than one read block holds, with values that a float and a short decimal text
    // both hold exactly.
    Fichier_Binaire binaire;
    binaire.Entete = "grille ondulée";
    const int cote = 110;
    for (int i = 0; i < cote; ++i) {
        for (int j = 0; j < cote; ++j) {
            const auto p = [](int a, int b) {
                return std::array<float, 3>{a * 0.25f, b * 0.5f,
                                            static_cast<float>((a * 7 + b * 3) % 11) * 0.125f - 0.5f};
            };
            // n1 is seldom of unit length and holds -0 when j is a multiple of 5; n2 is null, with
            // no length to divide by. Both readers have to make the same of each.
            const std::array<float, 3> n1{static_cast<float>(i % 3), 1.0f, -static_cast<float>(j % 5)};
            const std::array<float, 3> n2{0.0f, 0.0f, 0.0f};
            binaire.Facettes.push_back({n1, {p(i, j), p(i + 1, j), p(i, j + 1)}});
            binaire.Facettes.push_back({n2, {p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)}});
        }
    }
    // 110 * 110 * 2 = 24200 facets against 20972 * 1.1 = 23069.2, so the binary file runs over
    // into a second block.
    ASSERT_GT(binaire.Facettes.size(), 20972u * 1.1);

    std::string ascii = "solid grille ondulée\r\n";
    const auto nombre = [](float v) {
        char t[32];
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // whatever the locale, and a float widens to a double exactly. It writes no final NUL,
        // hence the string built up to r.ptr.
        const auto r = std::to_chars(t, t + sizeof t, static_cast<double>(v));
        return std::string(t, r.ptr);
    };
    const auto triple = [&](const std::array<float, 3>& v) {
        return nombre(v[0]) + " " + nombre(v[1]) + " " + nombre(v[2]);
    };
    for (const Facette_Binaire& f : binaire.Facettes) {
        ascii += "  facet normal " + triple(f.Normale) + "\r\n    outer loop\r\n";
        for (const auto& s : f.Sommets) {
            ascii += "      vertex " + triple(s) + "\r\n";
        }
        ascii += "    endloop\r\n  endfacet\r\n";
    }
    ascii += "endsolid grille ondulée\r\n";

    const std::string chemin_a = dossier_.Chemin("ondule_ascii.stl");
    const std::string chemin_b = dossier_.Chemin("ondule_binaire.stl");
    Ecrit_Fichier(chemin_a, ascii);
    Ecrit_Fichier(chemin_b, binaire.Octets());
    // Were the text taken for binary, the comparison below would set the binary reader against
    // itself.
    ASSERT_FALSE(Examine_STL(chemin_a).Binaire);

    const Chargement a = Charge_Fichier(chemin_a);
    ASSERT_TRUE(a.Fenetre.Boites().empty());
    std::vector<Point3D> normales, centres, sommets;
    // Copies, since the second load puts its result in the same Piece. They include the closing
    // element, which Attendu_Tableau then compares too.
    for (auto* t : {&normales, &centres, &sommets}) {
        const Tableau_Points& source = t == &normales  ? Piece.Geometrie.Normales
                                       : t == &centres ? Piece.Geometrie.Centres
                                                       : Piece.Geometrie.Sommets;
        t->assign(source.Donnees(), source.Donnees() + source.Taille());
    }
    const double nb_a = Piece.Geometrie.Nb_Facettes;
    const Point3D min_a = Enc_Min, max_a = Enc_Max;
    const std::int16_t grille_a = Grille_Taille;
    const float echelle_a = Echelle;

    const Chargement b = Charge_Fichier(chemin_b);
    ASSERT_TRUE(b.Fenetre.Boites().empty());
    EXPECT_EQ(b.Nom, a.Nom);
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, nb_a);
    // Ties both loads to the number of facets written: two readers that lost the same facets would
    // still agree with each other.
    EXPECT_EQ(nb_a, static_cast<double>(binaire.Facettes.size()));
    Attendu_Tableau(Piece.Geometrie.Normales, normales, "Normales");
    Attendu_Tableau(Piece.Geometrie.Centres, centres, "Centres");
    Attendu_Tableau(Piece.Geometrie.Sommets, sommets, "Sommets");
    EXPECT_EQ(Enc_Min, min_a);
    EXPECT_EQ(Enc_Max, max_a);
    EXPECT_EQ(Grille_Taille, grille_a);
    EXPECT_EQ(Echelle, echelle_a);
    ASSERT_EQ(b.Fenetre.Lignes().size(), 3u);
    // The first line names the file and so differs between the two loads; the lines after it must
    // be equal.
    EXPECT_EQ(std::vector<std::string>(b.Fenetre.Lignes().begin() + 1, b.Fenetre.Lignes().end()),
              std::vector<std::string>(a.Fenetre.Lignes().begin() + 1, a.Fenetre.Lignes().end()));
}

TEST_F(STL_Binaire, SeulUnFichierBinaireEstPrisPourBinaire) {
    const std::string deux = Deux_Facettes().Octets();
    const std::string ascii = "solid x\r\n  facet normal 0 0 1\r\n    outer loop\r\n      vertex 0 0 0\r\n"
                              "      vertex 1 0 0\r\n      vertex 0 1 0\r\n    endloop\r\n  endfacet\r\n"
                              "endsolid x\r\n";
    struct Cas {
        std::string Fichier;
        std::string Octets;
        bool Binaire;
        bool Conforme;
    };
    // `deux` is 84 + 2 * 50 = 184 bytes: one byte less or two more leave it binary, but not of the
    // size its count gives. Eighty NULs with no byte of a count are not binary, whereas the 82
    // bytes of UnFichierCoupeDansSonCompteEstTronque are.
    const std::vector<Cas> cas = {
        {"ascii.stl", ascii, false, false},
        // A stray NUL does not make a text with facet lines binary.
        {"ascii_nul.stl", ascii + std::string(1, '\0'), false, false},
        {"binaire.stl", deux, true, true},
        {"tronque.stl", deux.substr(0, deux.size() - 1), true, false},
        {"long.stl", deux + "xx", true, false},
        // No NUL after the header: the size alone is not enough.
        {"sans_nul.stl", std::string(80, 'a') + std::string("\x01\x01\x01\x01", 4), false, false},
        {"entete_seul.stl", std::string(80, '\0'), false, false},
        {"vide.stl", "", false, false},
    };
    for (const Cas& k : cas) {
        const std::string chemin = dossier_.Chemin(k.Fichier);
        Ecrit_Fichier(chemin, k.Octets);
        const Examen_STL e = Examine_STL(chemin);
        EXPECT_EQ(e.Binaire, k.Binaire) << k.Fichier;
        EXPECT_EQ(e.Taille_Conforme, k.Conforme) << k.Fichier;
        EXPECT_EQ(e.Taille, k.Octets.size()) << k.Fichier;
    }
    // A path that does not exist and a directory must come back as not binary, without an
    // exception.
    EXPECT_FALSE(Examine_STL(dossier_.Chemin("absent.stl")).Binaire);
    EXPECT_FALSE(Examine_STL(dossier_.Chemin().string()).Binaire);
}

} // namespace

namespace {

// Large enough for the arrays' pages to be mapped ahead on a helper thread, read in many blocks;
// whole, and stopped by a NaN far into the file, while the helper is running.
TEST_F(STL_Binaire, UnGrandFichierEstLuEnEntierOuJusquASaValeurNonFinie) {
    constexpr int Facettes = 200'000;
    Fichier_Binaire f;
    f.Entete = "grand";
    f.Facettes.resize(Facettes);
    // x repeats every 1000 facets and z every 7, so facets stored one block of 20972 away from
    // their place would show other values.
    for (int i = 0; i < Facettes; ++i) {
        const auto x = static_cast<float>(i % 1000);
        const auto z = static_cast<float>(i % 7);
        f.Facettes[static_cast<std::size_t>(i)] = {{0, 0, 2}, {{{x, 0, 0}, {0, x, 0}, {0, 0, z}}}};
    }
    // -1 leaves the file sound. Facet 150'001, counted from 0, falls in the eighth block: 7 *
    // 20972 = 146804 facets come before that block.
    for (const int mauvaise : {-1, 150'001}) {
        SCOPED_TRACE(mauvaise);
        Fichier_Binaire g = f;
        if (mauvaise >= 0) {
            g.Facettes[static_cast<std::size_t>(mauvaise)].Sommets[1][2] =
                std::numeric_limits<float>::quiet_NaN();
        }
        const std::string chemin = dossier_.Chemin("grand.stl");
        Ecrit_Fichier(chemin, g.Octets());
        const Chargement c = Charge_Fichier(chemin);
        // The index of the bad facet is also the number of whole facets before it.
        const int lues = mauvaise >= 0 ? mauvaise : Facettes;
        EXPECT_EQ(c.Fenetre.Boites().size(), mauvaise >= 0 ? 1u : 0u);
        ASSERT_EQ(Piece.Geometrie.Nb_Facettes, static_cast<double>(lues));
        const auto n = static_cast<std::size_t>(lues);
        ASSERT_EQ(Piece.Geometrie.Sommets.Taille(), 3 * n + 1);
        ASSERT_EQ(Piece.Geometrie.Normales.Taille(), n + 1);
        // The last facet read is 199999 in the sound file, with x = 999 and z = 2, and 150000 in
        // the other, with x = 0 and z = 4.
        const std::int64_t der = lues - 1;
        const auto x = static_cast<double>(der % 1000);
        EXPECT_EQ(Piece.Geometrie.Sommets[3 * der + 1], (Point3D{0, x, 0}));
        EXPECT_EQ(Piece.Geometrie.Sommets[3 * der + 2], (Point3D{0, 0, static_cast<double>(der % 7)}));
        EXPECT_EQ(Piece.Geometrie.Normales[der], (Point3D{0, 0, 1}));
        EXPECT_EQ(Piece.Geometrie.Sommets[3 * der + 3], (Point3D{0, 0, 0}));
        EXPECT_EQ(Enc_Max, (Point3D{999, 999, 6}));
    }
}

// Shrinks a file to a given size from a thread of its own as soon as the file is first read: the
// reader has then taken the file's size and looked at its first bytes, and goes on reading while
// the file shrinks under it.
class Raccourcit_A_La_Lecture {
  public:
    // The watch is in place when the constructor returns, so a load started afterwards cannot have
    // its first read missed: inotify queues the event even if the thread is not polling yet.
    Raccourcit_A_La_Lecture(const std::string& chemin, off_t taille) : inotify_(::inotify_init1(IN_CLOEXEC)) {
        if (inotify_ < 0 || ::inotify_add_watch(inotify_, chemin.c_str(), IN_ACCESS) < 0) {
            throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
        }
        // Started here rather than in the initialiser list: fait_ is declared after fil_, and
        // would be set to false once the thread had already begun.
        fil_ = std::thread([this, chemin, taille] {
            pollfd attente{inotify_, POLLIN, 0};
            // Gives up after 10 s, so that a file nobody reads does not block the join for good;
            // fait_ then stays false, as it does when truncate fails.
            if (::poll(&attente, 1, 10'000) == 1) {
                fait_ = ::truncate(chemin.c_str(), taille) == 0;
            }
        });
    }
    // Joins when Fait was not called, because destroying a joinable std::thread ends the program.
    // The descriptor is closed only then, when the thread no longer polls it.
    ~Raccourcit_A_La_Lecture() {
        if (fil_.joinable()) {
            fil_.join();
        }
        ::close(inotify_);
    }
    Raccourcit_A_La_Lecture(const Raccourcit_A_La_Lecture&) = delete;
    Raccourcit_A_La_Lecture& operator=(const Raccourcit_A_La_Lecture&) = delete;

    // Waits for the thread; true when it shrank the file.
    bool Fait() {
        // The join orders the thread's write of fait_ before the read below, so the flag needs no
        // lock or atomic. It also limits Fait to one call: joining a second time throws.
        fil_.join();
        return fait_;
    }

  private:
    int inotify_;
    std::thread fil_;
    bool fait_ = false;
};

// A file that shrinks while it is read is reported as a truncated file is, the facets read before
// kept whole. Sixteen blocks: the shrink lands long before the reader's end; should it come only
// after the whole file was read, which is a sound load, the load is tried again.
TEST_F(STL_Binaire, UnFichierQuiRaccourcitPendantLaLectureEstTronque) {
    constexpr int Facettes = 16 * 20'972;
    // More than 1000, so even the fewest facets that can be read take x through 0 to 999 and z
    // through 0 to 6, and the box checked at the end does not depend on when the file shrank.
    constexpr int Restantes = 1'234; // complete facets left in the file, then 17 bytes of the next
    Fichier_Binaire f;
    f.Entete = "raccourci";
    f.Facettes.resize(Facettes);
    for (int i = 0; i < Facettes; ++i) {
        const auto x = static_cast<float>(i % 1000);
        const auto z = static_cast<float>(i % 7);
        f.Facettes[static_cast<std::size_t>(i)] = {{0, 0, 2}, {{{x, 0, 0}, {0, x, 0}, {0, 0, z}}}};
    }
    const std::string octets = f.Octets();
    const std::string chemin = dossier_.Chemin("raccourci.stl");
    Chargement c;
    bool pendant_la_lecture = false;
    for (int essai = 0; essai < 5 && !pendant_la_lecture; ++essai) {
        // Written again for each try, as the one before left the file cut to 84 + 50 * 1234 + 17 =
        // 61801 bytes, and written before the watch is set.
        Ecrit_Fichier(chemin, octets);
        Raccourcit_A_La_Lecture raccourcit(chemin, 84 + 50 * Restantes + 17);
        c = Charge_Fichier(chemin);
        ASSERT_TRUE(raccourcit.Fait());
        // A box means that the reader met the early end; without one it had everything before the
        // cut, and the count must be complete.
        pendant_la_lecture = !c.Fenetre.Boites().empty();
        if (!pendant_la_lecture) {
            ASSERT_EQ(Piece.Geometrie.Nb_Facettes, static_cast<double>(Facettes));
        }
    }
    ASSERT_TRUE(pendant_la_lecture) << "the file never shrank before the reader's end";

    // At least what is left in the file is read; more when blocks were read before the shrink.
    const double lues = Piece.Geometrie.Nb_Facettes;
    ASSERT_GE(lues, Restantes);
    ASSERT_LT(lues, Facettes);
    const auto n = static_cast<std::int64_t>(lues);
    ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
    EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #62");
    EXPECT_EQ(c.Fenetre.Boites()[0].Texte,
              "Tentative de lecture au-delà de la fin du fichier : le fichier STL binaire " + chemin +
                  " est tronqué : " + std::to_string(n) + " facettes complètes sur les " +
                  std::to_string(Facettes) + " annoncées");
    EXPECT_EQ(c.Nom, "raccourci");
    ASSERT_EQ(Piece.Geometrie.Normales.Taille(), static_cast<std::size_t>(n + 1));
    ASSERT_EQ(Piece.Geometrie.Centres.Taille(), static_cast<std::size_t>(n + 1));
    ASSERT_EQ(Piece.Geometrie.Sommets.Taille(), static_cast<std::size_t>(3 * n + 1));
    // Counted rather than checked one by one, so that a shifted array gives one failure and not
    // one for each facet.
    std::int64_t fausses = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto x = static_cast<double>(i % 1000);
        const auto z = static_cast<double>(i % 7);
        const bool juste = Piece.Geometrie.Normales[i] == Point3D{0, 0, 1} &&
                           Piece.Geometrie.Sommets[3 * i] == Point3D{x, 0, 0} &&
                           Piece.Geometrie.Sommets[3 * i + 1] == Point3D{0, x, 0} &&
                           Piece.Geometrie.Sommets[3 * i + 2] == Point3D{0, 0, z} &&
                           Piece.Geometrie.Centres[i] == Point3D{x / 4, x / 4, z / 2};
        fausses += juste ? 0 : 1;
    }
    EXPECT_EQ(fausses, 0);
    EXPECT_EQ(Piece.Geometrie.Normales[n], Point3D{});
    EXPECT_EQ(Piece.Geometrie.Sommets[3 * n], Point3D{});
    EXPECT_EQ(Enc_Min, (Point3D{0, 0, 0}));
    EXPECT_EQ(Enc_Max, (Point3D{999, 999, 6}));
    // The view is not fitted and no later progress line is shown.
    EXPECT_EQ(c.Fenetre.Lignes(), (std::vector<std::string>{"CHARGEMENT DE " + chemin}));
    EXPECT_EQ(Grille_Taille, 1000);
}

// Storage that held other values: the elements after the facets read are (0, 0, 0) all the same,
// whether the file is read whole or stops at a NaN inside a block.
TEST_F(STL_Binaire, LElementApresLesFacettesEstNulMemeSurUnStockageDejaEcrit) {
    constexpr int Facettes = 30'000; // two blocks
    Fichier_Binaire f;
    f.Entete = "reprise";
    f.Facettes.resize(Facettes, {{0, 0, 2}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}});
    // 25'000 lies in the second block, 4028 facets into it, so the reader stops with part of that
    // block already gone through.
    for (const int mauvaise : {-1, 25'000}) {
        SCOPED_TRACE(mauvaise);
        Fichier_Binaire g = f;
        if (mauvaise >= 0) {
            g.Facettes[static_cast<std::size_t>(mauvaise)].Normale[0] =
                std::numeric_limits<float>::infinity();
        }
        const std::string chemin = dossier_.Chemin("reprise.stl");
        Ecrit_Fichier(chemin, g.Octets());

        Geometrie G;
        // The bound 3 * 30000 + 10 = 90010 is past the largest one the load sets, 90000 for the
        // vertices, so wherever the load ends, its closing element falls where a 7 was written.
        for (Tableau_Points* t : {&G.Normales, &G.Centres, &G.Sommets}) {
            t->Redimensionne(3 * Facettes + 10);
            for (std::int64_t i = 0; i <= t->Borne_Sup(); ++i) {
                (*t)[i] = Point3D{7, 7, 7};
            }
            t->Redimensionne(0); // the storage keeps the 7s behind the bound
            (*t)[0] = Point3D{};
        }
        // Charger_STL is called directly because the mesh has to be the prepared G: Charge_Fichier
        // takes only a path, and its result is read in Piece.
        Demarre_Vue();
        Fenetre_Sans_Ecran fenetre;
        Charger_STL(chemin, G, fenetre);
        const auto n = static_cast<std::int64_t>(mauvaise >= 0 ? mauvaise : Facettes);
        ASSERT_EQ(G.Nb_Facettes, static_cast<double>(n));
        ASSERT_EQ(G.Normales.Borne_Sup(), n);
        ASSERT_EQ(G.Sommets.Borne_Sup(), 3 * n);
        // The last facet read keeps its own values, and the element right after it is zero, not 7,
        // in each of the three arrays.
        EXPECT_EQ(G.Normales[n - 1], (Point3D{0, 0, 1}));
        EXPECT_EQ(G.Normales[n], Point3D{});
        EXPECT_EQ(G.Centres[n], Point3D{});
        EXPECT_EQ(G.Sommets[3 * n - 1], (Point3D{0, 0, 1}));
        EXPECT_EQ(G.Sommets[3 * n], Point3D{});
    }
}

} // namespace
