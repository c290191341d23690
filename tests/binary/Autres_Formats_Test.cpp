// Files that are not STL at all, loaded through Charger_STL: refused before either reader reads
// them, with the failure box that says what they are and the mesh left empty; and the STL files
// closest to them, which load as they always did.

#include "model/Etat_Vue.h"
#include "model/Examen_STL.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "tests/model/Montage_Lecture.h"
#include "tests/support/Autres_Formats.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Fichier_Binaire.h"

#include <gtest/gtest.h>

namespace {

Fichier_Binaire Un_Triangle(const std::string& entete) {
    Fichier_Binaire f;
    f.Entete = entete;
    f.Facettes = {{{0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}},
                  {{0, 0, 1}, {{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}};
    return f;
}

TEST(Autres_Formats, SontRefusesAvantToutFacetteLue) {
    const Dossier_Temporaire dossier;
    for (const Fichier_Autre& f : Fichiers_Autres_Formats()) {
        SCOPED_TRACE(f.Nom);
        const std::string chemin = dossier.Ecrit(f.Nom, f.Octets);
        const Examen_STL e = Examine_STL(chemin);
        EXPECT_EQ(e.Autre_Format, f.Format);
        EXPECT_FALSE(e.Binaire);

        const Chargement c = Charge_Fichier(chemin);
        ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
        EXPECT_EQ(c.Fenetre.Boites()[0].Titre, "Error #321");
        EXPECT_EQ(c.Fenetre.Boites()[0].Texte, "Format de fichier non valide : le fichier " + chemin +
                                                   " n'est pas un fichier STL mais " + f.Format);
        EXPECT_EQ(c.Fenetre.Lignes(), std::vector<std::string>{"CHARGEMENT DE " + chemin});
        EXPECT_TRUE(c.Nom.empty());
        // The mesh as Init_Piece left it, and the empty box.
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
        EXPECT_EQ(Piece.Geometrie.Normales.Taille(), 1u);
        EXPECT_EQ(Piece.Geometrie.Centres.Taille(), 1u);
        EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), 1u);
        EXPECT_EQ(Enc_Max.X, -9E+99);
    }
}

TEST(Autres_Formats, LesFichiersSTLQuiLeurRessemblentSontLusCommeAvant) {
    const Dossier_Temporaire dossier;
    struct Cas {
        std::string Nom;
        std::string Octets;
        double Facettes;   // read into the mesh
        std::string Titre; // of the failure box; empty for none
    };
    const std::string png = Image_PNG(1).substr(0, 8);
    Fichier_Binaire tronque = Un_Triangle("solid tronque");
    tronque.Compte = 3;
    Fichier_Binaire utf16_tronque = Un_Triangle(En_Unicode("solid un", 2, true, true));
    utf16_tronque.Compte = 3;
    const Cas cas[] = {
        // Binary files of the size their count gives, whatever their header starts with.
        {"entete_png.stl", Un_Triangle(png + "exporté").Octets(), 2, ""},
        {"entete_zip.stl", Un_Triangle("PK\x03\x04").Octets(), 2, ""},
        {"entete_utf16.stl", Un_Triangle(En_Unicode("solid un", 2, true, true)).Octets(), 2, ""},
        // Binary files cut short keep the facets they hold, a header in UTF-16 included.
        {"tronque.stl", tronque.Octets(), 2, "Error #62"},
        {"utf16_tronque.stl", utf16_tronque.Octets(), 2, "Error #62"},
        // A text with facet lines is left to the ASCII reader, whatever comes before them.
        {"apres_png.stl", png + Facette_Ascii, 1, ""},
        {"dans_un_zip.stl", Archive_ZIP("un.stl", Facette_Ascii), 1, ""},
        {"bom_utf8.stl", "\xef\xbb\xbf" + Facette_Ascii, 1, ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const std::string chemin = dossier.Ecrit(k.Nom, k.Octets);
        EXPECT_TRUE(Examine_STL(chemin).Autre_Format.empty());
        const Chargement c = Charge_Fichier(chemin);
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, k.Facettes);
        if (k.Titre.empty()) {
            EXPECT_TRUE(c.Fenetre.Boites().empty());
            EXPECT_EQ(c.Fenetre.Lignes().size(), 3u);
        } else {
            ASSERT_EQ(c.Fenetre.Boites().size(), 1u);
            EXPECT_EQ(c.Fenetre.Boites()[0].Titre, k.Titre);
        }
    }
}

} // namespace
