// Files with LF line ends read with LF ends accepted: each fixture in its LF spelling gives what the
// same file with CR LF ends gives read as always (facets, name, box, view, progress lines), failures
// included at the same facet, read whole and in blocks whose boundaries fall everywhere.

#include "Montage_Lecture.h"
#include "Reference_STL.h"

#include <gtest/gtest.h>

namespace {

// What a load leaves, all of it.
struct Resultat {
    std::string Nom;
    double Nb_Facettes;
    // Held as copies, because a load works in the one global Piece: the next Lit resets and
    // refills the arrays that the previous one left.
    std::vector<Point3D> Normales, Centres, Sommets;
    Point3D Min, Max;
    Etat_Vue Vue;
    std::vector<std::string> Lignes;
    std::vector<Fenetre_Sans_Ecran::Boite> Boites;
};

// A bloc of 0 takes the reader of whole files, another value the block reader with blocks of that
// size. Charge_Chemin sets up the view and Piece again first, so a result does not depend on the
// load before it.
Resultat Lit(const std::string& chemin, std::size_t bloc, Options_Lecture options) {
    Chargement c;
    Charge_Chemin(chemin, c, bloc, options);
    const Geometrie& G = Piece.Geometrie;
    // Filled by position, so the order must follow the fields of Resultat: two swapped arrays or
    // corners have the same type and would still compile.
    return Resultat{c.Nom,   G.Nb_Facettes, Elements(G.Normales), Elements(G.Centres), Elements(G.Sommets),
                    Enc_Min, Enc_Max,       Vue_Courante,         c.Fenetre.Lignes(),  c.Fenetre.Boites()};
}

void Compare(const Resultat& a, const Resultat& b) {
    EXPECT_EQ(a.Nom, b.Nom);
    EXPECT_EQ(a.Nb_Facettes, b.Nb_Facettes);
    EXPECT_EQ(a.Normales, b.Normales);
    EXPECT_EQ(a.Centres, b.Centres);
    EXPECT_EQ(a.Sommets, b.Sommets);
    EXPECT_EQ(a.Min, b.Min);
    EXPECT_EQ(a.Max, b.Max);
    EXPECT_TRUE(a.Vue == b.Vue);
    EXPECT_EQ(a.Lignes, b.Lignes);
    // The sizes must agree before the loop indexes b.Boites. A failed ASSERT leaves Compare alone,
    // and the calling test goes on with its next load.
    ASSERT_EQ(a.Boites.size(), b.Boites.size());
    for (std::size_t i = 0; i < a.Boites.size(); ++i) {
        EXPECT_EQ(a.Boites[i].Titre, b.Boites[i].Titre);
        EXPECT_EQ(a.Boites[i].Texte, b.Boites[i].Texte);
    }
}

// The coordinates are pasted as text, so a case can hold one that no double can, such as 1e400.
std::string Facette(const std::string& normale, const std::string& a, const std::string& b,
                    const std::string& c) {
    return "facet normal " + normale + "\n outer loop\n  vertex " + a + "\n  vertex " + b + "\n  vertex " +
           c + "\n endloop\nendfacet\n";
}

struct Cas {
    const char* quoi;
    std::string lf; // the file with LF line ends
    bool echec;     // whether its CR LF spelling ends with the failure box
};

// SansLOptionLeFichierLFResteRefuse takes the first case: keep a file that loads without a box at
// the head.
std::vector<Cas> Les_Cas() {
    const std::string deux = "solid  my part  \n" + Facette("3 0 4", "0 0 0", "4 0 0", "0 4 0") +
                             Facette("0 0 -1", "1 -1 5", "2 2 2", "0 0 0") + "endsolid my part\n";
    // Cut below inside the second facet. The first "facet normal" is at 12, so a search from 20
    // finds the second one; the search for "vertex 1 0 0" starts there because the first facet
    // holds that line too. Adding 13, its length with the LF, ends the file just after it.
    const std::string trois = "solid trois\n" + Facette("0 0 1", "0 0 0", "1 0 0", "0 1 0") +
                              Facette("0 0 1", "1 0 0", "1 1 0", "0 1 0") +
                              Facette("0 0 1", "2 0 0", "2 2 0", "0 2 0");
    std::string longue(32768, ' ');
    // Fourteen characters replace fourteen, so the line stays at 32768. Its triple is well formed
    // and the rest is blank: the length alone makes it fail.
    longue.replace(0, 14, "  vertex 1 2 3");
    return {
        {"two facets", deux, false},
        {"two facets, no end mark on the last line", deux.substr(0, deux.size() - 1), false},
        {"tabs and blanks",
         "solid\tt\n\tfacet\tnormal 0 0 1\n  facet normal\t0\t0   1\nouter loop\n"
         "vertex\t1\t2\t3\nvertex 4  5  6\nvertex 7 8 9\n",
         false},
        {"empty file", "", true},
        {"a single LF", "\n", true},
        {"header alone: the fit fails", "solid vide\n", true},
        {"header holding facet normal", "solid facet normal 0 0 1\nouter loop\n", true},
        {"ends after a facet line", "solid court\nfacet normal 0 0 1\n", true},
        {"ends after the first vertex of the second facet",
         trois.substr(0, trois.find("vertex 1 0 0\n", trois.find("facet normal", 20)) + 13), true},
        {"vertex block before any facet", "solid x\nouter loop\nvertex 1 2 3\nvertex 1 2 3\nvertex 1 2 3\n",
         true},
        {"overflow at the third facet",
         "solid ov\n" + Facette("0 0 1", "0 0 0", "1 0 0", "0 1 0") +
             Facette("0 0 1", "0 0 0", "1 0 0", "0 1 0") + Facette("0 0 1", "0 0 0", "1e400 0 0", "0 1 0"),
         true},
        {"vertex line of 32768 characters at the second facet",
         "solid l\n" + Facette("0 0 1", "0 0 0", "1 0 0", "0 1 0") + "facet normal 0 0 1\nouter loop\n" +
             longue + "\nvertex 4 5 6\nvertex 7 8 9\n",
         true},
        {"a number split by an LF",
         "solid n\nfacet normal 0 0 1\nouter loop\nvertex 1\n2 3\nvertex 4 5 6\n"
         "vertex 7 8 9\nvertex 1 1 1\n",
         false},
        // In a vertex block a blank line is a vertex line: it repeats the last triple.
        {"LF LF: blank lines",
         "solid b\n\nfacet normal 0 0 1\n\nouter loop\nvertex 1 2 3\n\nvertex 4 5 6\n"
         "vertex 7 8 9\n",
         false},
        {"LF then CR, and CR alone",
         "solid m\n\rfacet normal 0 0 1\router loop\n\rvertex 1 2 3\rvertex 4 5 6\n"
         "vertex 7 8 9\r\n",
         false},
    };
}

} // namespace

TEST(Fins_Unix, ChaqueFichierLFSeLitCommeSonOrthographeCRLF) {
    Dossier_Temporaire dossier;
    for (const Cas& c : Les_Cas()) {
        SCOPED_TRACE(c.quoi);
        // One path serves both spellings, because the progress line holds the path and two names
        // would make Compare fail.
        const std::string chemin = dossier.Chemin("piece.stl");
        const std::string crlf = En_CRLF(c.lf);
        dossier.Ecrit("piece.stl", crlf);
        const Resultat attendu = Lit(chemin, 0, {});
        // The expected outcome is checked on the CR LF load; Compare then carries it over to the
        // LF loads.
        EXPECT_EQ(attendu.Boites.size(), c.echec ? 1U : 0U);

        dossier.Ecrit("piece.stl", c.lf);
        for (std::size_t bloc : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3},
                                 std::size_t{7}, std::size_t{13}, std::size_t{64}}) {
            SCOPED_TRACE("block " + std::to_string(bloc));
            Compare(Lit(chemin, bloc, Options_Lecture{.Fins_Unix = true}), attendu);
        }
        // The CR LF spelling itself reads the same with the option.
        dossier.Ecrit("piece.stl", crlf);
        // Blocks of 5 bytes also part a CR from its LF: in the file cut in its second facet, the
        // CR after the first " outer loop" is byte 44 and its LF byte 45.
        Compare(Lit(chemin, 5, Options_Lecture{.Fins_Unix = true}), attendu);
    }
}

TEST(Fins_Unix, SansLOptionLeFichierLFResteRefuse) {
    Dossier_Temporaire dossier;
    const std::string chemin = dossier.Ecrit("unix.stl", Les_Cas()[0].lf);
    // The same text loads once Fins_Unix is set, so the refusal comes from the line ends and not
    // from the content.
    const Resultat r = Lit(chemin, 0, {});
    ASSERT_EQ(r.Boites.size(), 1U);
    EXPECT_EQ(r.Boites[0].Titre, "Error #0");
    EXPECT_EQ(r.Boites[0].Texte, "Attention Fichier Ascii UNIX");
    EXPECT_EQ(r.Nb_Facettes, 0.0);
    EXPECT_EQ(r.Lignes.size(), 1U);
}
