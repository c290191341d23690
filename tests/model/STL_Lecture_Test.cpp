// The ASCII STL reader as the user meets it: what a file gives in the mesh, the bounding box, the
// message panel and the failure box.

#include "Montage_Lecture.h"

#include "geometry/Echec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string Depassement = "Dépassement de capacité";
const std::string Fin_Fichier = "Tentative de lecture au-delà de la fin du fichier";
const std::string Indice = "L'indice n'appartient pas à la sélection";

// The two-facet part, with the given line end.
std::string Deux_Facettes(const std::string& fin) {
    const char* lignes[] = {
        "solid  my part  ",     " facet normal 3 0 4", "  outer loop",     "   vertex 0 0 0",
        "   vertex 4 0 0",      "   vertex 0 4 0",     "  endloop",        " endfacet",
        " facet normal 0 0 -1", "  outer loop",        "   vertex 1 -1 5", "   vertex 2 2 2",
        "   vertex 0 0 0",      "  endloop",           " endfacet",        "endsolid my part"};
    std::string texte;
    for (const char* l : lignes) {
        texte += l;
        texte += fin;
    }
    return texte;
}

// Lines joined with CR LF.
std::string Lignes(std::initializer_list<std::string> lignes) {
    std::string texte;
    for (const std::string& l : lignes) {
        texte += l + "\r\n";
    }
    return texte;
}

class Lecture : public ::testing::Test {
  protected:
    Chargement Charge(const std::string& octets, std::size_t bloc = 0) {
        Chargement c;
        chemin_ = dossier_.Ecrit("piece" + std::to_string(compte_++) + ".stl", octets);
        Charge_Chemin(chemin_, c, bloc);
        return c;
    }
    const std::string& Chemin() const { return chemin_; }
    Dossier_Temporaire dossier_;

  private:
    std::string chemin_;
    int compte_ = 0;
};

// The two-facet part with each line end the reader takes, read whole (block 0: the reader's own
// 1 MiB) and in blocks whose boundaries fall inside words, between a CR and its LF, inside numbers.
struct Cas_Deux_Facettes {
    const char* Nom;
    const char* Fin;
    std::size_t Bloc;
};

void PrintTo(const Cas_Deux_Facettes& c, std::ostream* os) {
    *os << c.Nom << ", block " << c.Bloc;
}

class Deux_Facettes_Lues : public Lecture, public ::testing::WithParamInterface<Cas_Deux_Facettes> {};

TEST_P(Deux_Facettes_Lues, DonnentLaPieceLesLignesEtLaVue) {
    const Chargement c = Charge(Deux_Facettes(GetParam().Fin), GetParam().Bloc);
    const Geometrie& G = Piece.Geometrie;
    EXPECT_EQ(c.Nom, "my part");
    EXPECT_EQ(G.Nb_Facettes, 2.0);
    EXPECT_EQ(Elements(G.Normales), (std::vector<Point3D>{{0.6, 0, 0.8}, {0, 0, -1}, {0, 0, 0}}));
    EXPECT_EQ(Elements(G.Centres), (std::vector<Point3D>{{1, 2, 0}, {0.75, 0.25, 1.75}, {0, 0, 0}}));
    EXPECT_EQ(
        Elements(G.Sommets),
        (std::vector<Point3D>{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, -1, 5}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(Enc_Min, (Point3D{0, -1, 0}));
    EXPECT_EQ(Enc_Max, (Point3D{4, 4, 5}));
    EXPECT_EQ(c.Fenetre.Lignes(),
              (std::vector<std::string>{"CHARGEMENT DE " + Chemin(), "Maillage de 2 Facettes",
                                        "Mise a jour paramètres de visu : 100"}));
    EXPECT_FALSE(c.Echec());
    // Each progress line lets pending events run, and nothing else does.
    EXPECT_EQ(c.Fenetre.Evenements_Traites(), 3);
    EXPECT_EQ(Grille_Taille, 100);
}

std::vector<Cas_Deux_Facettes> Fins_Et_Blocs() {
    std::vector<Cas_Deux_Facettes> cas;
    for (const auto& [nom, fin] : {std::pair{"CrLf", "\r\n"}, std::pair{"CrSeul", "\r"}}) {
        for (std::size_t bloc : {0, 1, 2, 3, 5, 7, 11, 13, 64}) {
            cas.push_back({nom, fin, bloc});
        }
    }
    return cas;
}

INSTANTIATE_TEST_SUITE_P(FinsDeLigneEtBlocs, Deux_Facettes_Lues, ::testing::ValuesIn(Fins_Et_Blocs()),
                         [](const ::testing::TestParamInfo<Cas_Deux_Facettes>& i) {
                             const std::size_t b = i.param.Bloc;
                             return std::string(i.param.Nom) +
                                    (b == 0 ? "_Entier" : "_Bloc" + std::to_string(b));
                         });

TEST_F(Lecture, LfSeulEstRefuse) {
    const Chargement c = Charge(Deux_Facettes("\n"));
    EXPECT_EQ(c.Titre(), "Error #0");
    EXPECT_EQ(c.Texte(), "Attention Fichier Ascii UNIX");
    EXPECT_EQ(c.Nom, "");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(c.Fenetre.Lignes(), (std::vector<std::string>{"CHARGEMENT DE " + Chemin()}));
    EXPECT_EQ(Enc_Min, (Point3D{9E+99, 9E+99, 9E+99})); // no vertex read, no fit
    EXPECT_EQ(Grille_Taille, 1000);
}

TEST_F(Lecture, EnteteAvecFacetNormalEstLeCasUnix) {
    const Chargement c = Charge(Lignes({"solid x facet normal 1 0 0", "facet normal 0 0 1"}));
    EXPECT_EQ(c.Titre(), "Error #0");
    EXPECT_EQ(c.Texte(), "Attention Fichier Ascii UNIX");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
}

TEST_F(Lecture, NomDuSolide) {
    const struct {
        std::string entete;
        std::string nom;
    } cas[] = {
        {"solid", ""},
        {"solid ", ""},
        {"mysolid part", "part"},
        {"solid  my part  ", "my part"},
        {"\tsolid\tname\t\t", "name"},
        {"   solid    spaced   name   ", "spaced   name"},
        {"part without the word", ""},
        {"solid a\nb", "ab"},
        // Leading blanks go before the LF does: an LF first keeps the blank after it.
        {"\n solid x", "solid x"},
        {"  \nsolid x", "x"},
        {"solid x\n \n", "x"},
        {std::string("solid na\0me", 11), std::string("na\0me", 5)},
        {"solid caf\xe9", "caf\xe9"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.entete);
        const Chargement c = Charge(k.entete + "\r\n");
        EXPECT_EQ(c.Nom, k.nom);
        // No vertex was read: the fit fails on the empty box.
        EXPECT_EQ(c.Titre(), "Error #6");
        EXPECT_EQ(c.Texte(), Depassement);
    }
}

TEST_F(Lecture, FichierVide) {
    const Chargement c = Charge("");
    EXPECT_EQ(c.Titre(), "Error #62");
    EXPECT_EQ(c.Texte(), Fin_Fichier);
    EXPECT_EQ(c.Nom, "");
    EXPECT_EQ(c.Fenetre.Lignes().size(), 1u);
}

TEST_F(Lecture, EnteteSeul) {
    const Chargement c = Charge("solid lone\r\n");
    EXPECT_EQ(c.Nom, "lone");
    EXPECT_EQ(c.Fenetre.Lignes(),
              (std::vector<std::string>{"CHARGEMENT DE " + Chemin(), "Maillage de 0 Facettes"}));
    EXPECT_EQ(c.Titre(), "Error #6");
    EXPECT_EQ(c.Texte(), Depassement);
    EXPECT_EQ(c.Fenetre.Evenements_Traites(), 2);
}

TEST_F(Lecture, PremiereLigneFacetteEchoueSurLIndice) {
    const Chargement c = Charge(Lignes({"facet normal 0 0 1", "outer loop", "vertex 1 2 3", "vertex 0 0 0",
                                        "vertex 0 0 0", "endloop", "endfacet"}));
    EXPECT_EQ(c.Titre(), "Error #9");
    EXPECT_EQ(c.Texte(), Indice);
    EXPECT_EQ(c.Nom, "");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(Enc_Min, (Point3D{9E+99, 9E+99, 9E+99})); // the vertex failed before widening the box
}

TEST_F(Lecture, FinApresLaLigneDeFacette) {
    const Chargement c = Charge("solid t\r\nfacet normal 0 0 2\r\n");
    EXPECT_EQ(c.Titre(), "Error #62");
    EXPECT_EQ(c.Texte(), Fin_Fichier);
    EXPECT_EQ(c.Nom, "t");
    const Geometrie& G = Piece.Geometrie;
    EXPECT_EQ(G.Nb_Facettes, 1.0);
    EXPECT_EQ(Elements(G.Normales), (std::vector<Point3D>{{0, 0, 1}, {0, 0, 0}}));
    EXPECT_EQ(G.Centres.Taille(), 2u);
    EXPECT_EQ(G.Sommets.Taille(), 1u); // not grown for a facet whose block was never read
    EXPECT_EQ(c.Fenetre.Lignes().size(), 1u);
}

TEST_F(Lecture, FinApresLePremierSommet) {
    const Chargement c = Charge("solid t\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3");
    EXPECT_EQ(c.Titre(), "Error #62");
    const Geometrie& G = Piece.Geometrie;
    EXPECT_EQ(G.Nb_Facettes, 1.0);
    EXPECT_EQ(Elements(G.Sommets), (std::vector<Point3D>{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(Elements(G.Centres), (std::vector<Point3D>{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(Enc_Min, (Point3D{1, 2, 3}));
    EXPECT_EQ(Enc_Max, (Point3D{1, 2, 3}));
}

// One facet of the given lines, after a first well-formed facet at x = 10.
std::string Apres_Une_Facette(std::initializer_list<std::string> lignes) {
    std::string texte = Lignes({"solid t", "facet normal 0 0 1", "outer loop", "vertex 10 0 0",
                                "vertex 10 1 0", "vertex 10 0 1", "endloop", "endfacet"});
    for (const std::string& l : lignes) {
        texte += l + "\r\n";
    }
    return texte;
}

TEST_F(Lecture, MotsNonReconnus) {
    // A facet line that is not recognised is not counted: its block overwrites the facet before.
    for (const char* facette :
         {"FACET NORMAL 1 0 0", "facet  normal 1 0 0", "facet\tnormal 1 0 0", "Facet normal 1 0 0"}) {
        SCOPED_TRACE(facette);
        Charge(Apres_Une_Facette({facette, "outer loop", "vertex 1 1 1", "vertex 2 2 2", "vertex 3 3 3"}));
        const Geometrie& G = Piece.Geometrie;
        EXPECT_EQ(G.Nb_Facettes, 1.0);
        EXPECT_EQ(Elements(G.Sommets), (std::vector<Point3D>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 0, 0}}));
        EXPECT_EQ(Element(G.Centres, 0), (Point3D{2.25, 2.25, 2.25}));
    }
    // A block line that is not recognised leaves its vertex lines unread.
    for (const char* bloc : {"OUTER LOOP", "outer  loop", "outer\tloop"}) {
        SCOPED_TRACE(bloc);
        Charge(
            Apres_Une_Facette({"facet normal 1 0 0", bloc, "vertex 1 1 1", "vertex 2 2 2", "vertex 3 3 3"}));
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
        EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), 4u);
    }
    // Vertex lines in capitals give no new values: the last triple read is repeated.
    Charge(Apres_Une_Facette(
        {"facet normal 3 0 4", "outer loop", "VERTEX 1 1 1", "vertex 2 2 2", "Vertex 3 3 3"}));
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 3), (Point3D{3, 0, 4}));
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 4), (Point3D{2, 2, 2}));
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 5), (Point3D{2, 2, 2}));
}

TEST_F(Lecture, LigneApresUneFacetteNEstJamaisUneFacette) {
    Charge(Lignes({"solid t", "facet normal 0 0 1", "facet normal 1 0 0", "outer loop", "vertex 1 0 0",
                   "vertex 0 1 0", "vertex 0 0 1", "endloop", "endfacet"}));
    const Geometrie& G = Piece.Geometrie;
    EXPECT_EQ(G.Nb_Facettes, 1.0);
    EXPECT_EQ(Element(G.Normales, 0), (Point3D{0, 0, 1}));
    EXPECT_EQ(Element(G.Sommets, 0), (Point3D{1, 0, 0}));
}

TEST_F(Lecture, LigneVideEntreFacetteEtBloc) {
    const Chargement c = Charge(Lignes({"solid t", "facet normal 0 0 1", "", "outer loop", "vertex 1 0 0",
                                        "vertex 0 1 0", "vertex 0 0 1", "endloop", "endfacet"}));
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 1.0);
    EXPECT_EQ(Elements(Piece.Geometrie.Sommets),
              (std::vector<Point3D>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
    EXPECT_FALSE(c.Echec());
}

TEST_F(Lecture, SommetSansLeMotRepeteLeDernierTriplet) {
    Charge(Lignes(
        {"solid t", "facet normal 3 0 4", "outer loop", "  point 9 9 9", "vertex 1 2 3", "", "endloop"}));
    const Geometrie& G = Piece.Geometrie;
    EXPECT_EQ(Element(G.Normales, 0), (Point3D{0.6, 0, 0.8}));
    // The facet line's numbers as written, before normalising.
    EXPECT_EQ(Element(G.Sommets, 0), (Point3D{3, 0, 4}));
    EXPECT_EQ(Element(G.Sommets, 1), (Point3D{1, 2, 3}));
    EXPECT_EQ(Element(G.Sommets, 2), (Point3D{1, 2, 3}));
}

TEST_F(Lecture, NormaleNulleEtNormaleDuFichier) {
    Charge(
        Lignes({"solid t", "facet normal 0 0 0", "outer loop", "vertex 0 0 0", "vertex 1 0 0", "vertex 0 1 0",
                "facet normal 5 0 0", "outer loop", "vertex 0 0 0", "vertex 1 0 0", "vertex 0 1 0"}));
    EXPECT_EQ(Element(Piece.Geometrie.Normales, 0), (Point3D{0, 0, 0}));
    EXPECT_EQ(Element(Piece.Geometrie.Normales, 1), (Point3D{1, 0, 0})); // never computed from the vertices
}

TEST_F(Lecture, TabulationsEtBlancsMultiples) {
    Charge(Lignes({"solid t", "facet normal\t0\t\t0   1", "outer loop", "vertex\t1.5   \t -2\t3",
                   "vertex 0 0 0", "vertex 0 0 0"}));
    EXPECT_EQ(Element(Piece.Geometrie.Normales, 0), (Point3D{0, 0, 1}));
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 0), (Point3D{1.5, -2, 3}));
}

TEST_F(Lecture, DepassementDUnNombre) {
    for (const char* ligne : {"vertex 1e400 0 0", "vertex 0 0 -1e400", "vertex 0 1D400 0"}) {
        SCOPED_TRACE(ligne);
        const Chargement c = Charge(
            Lignes({"solid t", "facet normal 0 0 1", "outer loop", "vertex 7 7 7", ligne, "vertex 0 0 0"}));
        EXPECT_EQ(c.Titre(), "Error #6");
        EXPECT_EQ(c.Texte(), Depassement);
        EXPECT_EQ(Element(Piece.Geometrie.Sommets, 0), (Point3D{7, 7, 7}));
        EXPECT_EQ(Element(Piece.Geometrie.Sommets, 1), (Point3D{0, 0, 0}));
        EXPECT_EQ(Enc_Max, (Point3D{7, 7, 7}));
    }
    // Too small for a double is the nearest double, not a failure.
    const Chargement c = Charge(Lignes({"solid t", "facet normal 0 0 1", "outer loop",
                                        "vertex 1e-400 -1e-400 4.9e-324", "vertex 0 0 0", "vertex 0 0 0"}));
    EXPECT_FALSE(c.Echec());
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 0).Z, 4.9406564584124654e-324);
}

TEST_F(Lecture, NormaleTropGrandePourEtreNormalisee) {
    const Chargement c = Charge(Lignes({"solid t", "facet normal 1e200 0 0", "outer loop"}));
    EXPECT_EQ(c.Titre(), "Error #6");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 1.0);
}

TEST_F(Lecture, LignesDePlusDe32767Caracteres) {
    const std::string long_texte(40000, 'a');
    const std::string blancs(40000, ' ');
    const std::string facette =
        Lignes({"facet normal 0 0 1", "outer loop", "vertex 1 2 3", "vertex 0 0 0", "vertex 0 0 0"});
    const struct {
        const char* cas;
        std::string fichier;
        bool echec;
    } cas[] = {
        {"header", "solid " + long_texte + "\r\n" + facette, true},
        {"header of exactly 32767", "solid " + std::string(32767 - 6, 'b') + "\r\n" + facette, false},
        {"header cleaned short", blancs + "solid short" + blancs + "\r\n" + facette, false},
        {"long line without solid", long_texte + "\r\n" + facette, false},
        {"vertex", "solid t\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3" + blancs + "\r\n", true},
        {"normal", "solid t\r\nfacet normal 0 0 1" + blancs + "\r\n", true},
        {"ignored", "solid t\r\n" + facette + long_texte + "\r\nendsolid\r\n", false},
        {"ignored, last", "solid t\r\n" + facette + long_texte, false},
        {"vertex line of exactly 32767",
         "solid t\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3" + std::string(32767 - 12, ' ') +
             "\r\nvertex 0 0 0\r\nvertex 0 0 0\r\n",
         false},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        for (std::size_t bloc : {std::size_t{0}, std::size_t{4096}, std::size_t{777}}) {
            SCOPED_TRACE(bloc);
            const Chargement c = Charge(k.fichier, bloc);
            if (k.echec) {
                EXPECT_EQ(c.Titre(), "Error #6");
                EXPECT_EQ(c.Texte(), Depassement);
                EXPECT_EQ(c.Fenetre.Lignes().size(), 1u); // failed while reading, not in the fit
            } else {
                EXPECT_FALSE(c.Echec()) << c.Texte();
                EXPECT_EQ(c.Fenetre.Lignes().size(), 3u);
                EXPECT_EQ(Element(Piece.Geometrie.Sommets, 0), (Point3D{1, 2, 3}));
            }
        }
    }
    const Chargement c = Charge(blancs + "solid short" + blancs + "\r\n" + facette);
    EXPECT_EQ(c.Nom, "short");
}

TEST_F(Lecture, OctetsNulsEtBinaire) {
    // A NUL inside a vertex line stops its number; the line is read as usual otherwise.
    const Chargement c = Charge(Lignes({"solid t", "facet normal 0 0 1", "outer loop",
                                        std::string("vertex 1\0 2 3", 13), "vertex 0 0 0", "vertex 0 0 0"}));
    EXPECT_FALSE(c.Echec());
    EXPECT_EQ(Element(Piece.Geometrie.Sommets, 0), (Point3D{1, 2, 3}));

    // Junk with NULs after a facet line: read as text (a file that looks like binary STL goes to
    // the binary reader). The size is odd, so it can never be a binary file's size.
    std::string junk = Lignes({"solid junk", "facet normal 0 0 1"});
    for (int i = 0; i < 20001; ++i) {
        junk += static_cast<char>((i * 37 + 11) % 256);
    }
    const Chargement b = Charge(junk);
    EXPECT_EQ(b.Nom, "junk");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 1.0);
    EXPECT_EQ(b.Fenetre.Lignes().size(), 2u);
    EXPECT_EQ(b.Titre(), "Error #6"); // the fit on a box that holds no vertex
    EXPECT_EQ(b.Texte(), Depassement);

    // Millions of NULs with no line end: one long line, streamed through.
    const Chargement z = Charge(Lignes({"solid zeros", "facet normal 0 0 1"}) + std::string(3'000'001, '\0'));
    EXPECT_EQ(z.Fenetre.Lignes().size(), 2u);
    EXPECT_EQ(z.Titre(), "Error #6");
}

TEST_F(Lecture, CheminsInutilisables) {
    Chargement manquant;
    const std::string absent = dossier_.Chemin("absent.stl");
    Charge_Chemin(absent, manquant);
    EXPECT_EQ(manquant.Titre(), "Error #53");
    EXPECT_EQ(manquant.Texte(), "Fichier introuvable : " + absent);
    EXPECT_EQ(manquant.Fenetre.Lignes(), (std::vector<std::string>{"CHARGEMENT DE " + absent}));

    Chargement dossier;
    Charge_Chemin(dossier_.Chemin().string(), dossier);
    EXPECT_EQ(dossier.Titre(), "Error #75");
    EXPECT_EQ(dossier.Texte(), "Erreur d'accès au chemin ou au fichier : " + dossier_.Chemin().string());

    const std::string fichier = dossier_.Ecrit("plat.stl", "solid x\r\n");
    Chargement sous_fichier;
    Charge_Chemin(fichier + "/x.stl", sous_fichier);
    EXPECT_EQ(sous_fichier.Titre(), "Error #53");

    // A name longer than any file system takes names no file either.
    const std::string trop_long = dossier_.Chemin(std::string(300, 'n') + ".stl");
    Chargement long_nom;
    Charge_Chemin(trop_long, long_nom);
    EXPECT_EQ(long_nom.Titre(), "Error #53");
    EXPECT_EQ(long_nom.Texte(), "Fichier introuvable : " + trop_long);

    // A device that never ends is not a text file.
    Chargement zero;
    Charge_Chemin("/dev/zero", zero);
    EXPECT_EQ(zero.Titre(), "Error #75");

    Chargement nul_dans_le_nom;
    Charge_Chemin(fichier + std::string("\0.bak", 5), nul_dans_le_nom);
    EXPECT_EQ(nul_dans_le_nom.Titre(), "Error #53");

    // A FIFO with no writer must not block the load.
    const std::string fifo = dossier_.Chemin("tube");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Chargement tube;
    Charge_Chemin(fifo, tube);
    unlink(fifo.c_str());
    EXPECT_EQ(tube.Titre(), "Error #75");
}

TEST_F(Lecture, FichierIlisible) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::string chemin = dossier_.Ecrit("ferme.stl", "solid x\r\n");
    ASSERT_EQ(chmod(chemin.c_str(), 0), 0);
    Chargement c;
    Charge_Chemin(chemin, c);
    EXPECT_EQ(c.Titre(), "Error #70");
    EXPECT_EQ(c.Texte(), "Permission refusée : " + chemin);
}

// A line that would go past the panel's inner height clears the panel first, whether it comes
// from Ajoute_Message alone or from the progress lines of a load.
struct Cas_Panneau {
    const char* Nom;
    int Hauteur;                    // the panel's inner height, in lines
    std::vector<std::string> Avant; // lines added first, one Ajoute_Message each
    const char* Ligne;              // then this line added; nullptr: the two-facet part loaded
    std::vector<std::string> Apres; // the panel at the end ("@" stands for the loaded file's path)
};

void PrintTo(const Cas_Panneau& c, std::ostream* os) {
    *os << c.Nom;
}

class Panneau_Plein : public Lecture, public ::testing::WithParamInterface<Cas_Panneau> {};

TEST_P(Panneau_Plein, EstEffaceAvantLaLigneQuiDeborde) {
    const Cas_Panneau& k = GetParam();
    Chargement c;
    c.Fenetre = Fenetre_Sans_Ecran(k.Hauteur);
    for (const std::string& l : k.Avant) {
        Ajoute_Message(c.Fenetre, l, true);
    }
    // Nothing is cleared while the lines fit.
    EXPECT_EQ(c.Fenetre.Lignes(), k.Avant);
    std::string chemin;
    if (k.Ligne != nullptr) {
        Ajoute_Message(c.Fenetre, k.Ligne, true);
    } else {
        chemin = dossier_.Ecrit("deux.stl", Deux_Facettes("\r\n"));
        Charge_Chemin(chemin, c);
    }
    std::vector<std::string> apres = k.Apres;
    for (std::string& l : apres) {
        if (const auto at = l.find('@'); at != std::string::npos) {
            l.replace(at, 1, chemin);
        }
    }
    EXPECT_EQ(c.Fenetre.Lignes(), apres);
    // Every line lets events run once, cleared or not.
    EXPECT_EQ(c.Fenetre.Evenements_Traites(),
              static_cast<int>(k.Avant.size()) + (k.Ligne != nullptr ? 1 : 3));
}

const std::string Maillage_2 = "Maillage de 2 Facettes";
const std::string Visu_100 = "Mise a jour paramètres de visu : 100";

INSTANTIATE_TEST_SUITE_P(
    Ajoute_Message, Panneau_Plein,
    ::testing::Values(Cas_Panneau{"LigneSurDeuxLignesPleines", 2, {"un", "deux"}, "trois", {"trois"}},
                      Cas_Panneau{"LigneSurUneLignePleine", 1, {"un"}, "deux", {"deux"}},
                      Cas_Panneau{"LigneQuiTientEncore", 3, {"un", "deux"}, "trois", {"un", "deux", "trois"}},
                      // The second progress line fills the panel, so the third clears it first.
                      Cas_Panneau{
                          "ChargementSurUnPanneauEntame", 2, {"ancienne"}, nullptr, {Maillage_2, Visu_100}},
                      // The first progress line already clears it.
                      Cas_Panneau{"ChargementSurUnPanneauPlein",
                                  3,
                                  {"a", "b", "c"},
                                  nullptr,
                                  {"CHARGEMENT DE @", Maillage_2, Visu_100}},
                      Cas_Panneau{"ChargementSurUnPanneauDUneLigne", 1, {}, nullptr, {Visu_100}}),
    [](const ::testing::TestParamInfo<Cas_Panneau>& i) { return std::string(i.param.Nom); });

} // namespace
