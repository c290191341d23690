// A file that is not STL at all, opened through the real menu: the failure box says what it is,
// the panel keeps its first line and the view shows no facet; a binary STL cut short still shows
// the facets it holds.

#include "tests/support/Autres_Formats.h"
#include "tests/support/Fichier_Binaire.h"
#include "tests/ui/Montage_Fenetre.h"
#include "ui/Panneau_Messages.h"

using Fichier_Autre_Format = Montage_Fenetre;

TEST_F(Fichier_Autre_Format, EstRefuseSansFacetteALEcran) {
    for (const Fichier_Autre& f : Fichiers_Autres_Formats()) {
        SCOPED_TRACE(f.Nom);
        // Renamed as a user's file would be.
        const std::string chemin = Ecrit_Fichier("cube.stl", f.Octets);
        dialogues.boites.clear();
        Ouvre(chemin);

        ASSERT_EQ(dialogues.boites.size(), 1U);
        EXPECT_EQ(dialogues.boites[0].Titre, "Error #321");
        EXPECT_EQ(dialogues.boites[0].Texte, "Format de fichier non valide : le fichier " + chemin +
                                                 " n'est pas un fichier STL mais " + f.Format);
        EXPECT_EQ(dialogues.boites[0].Icone, Icone_Boite::Erreur);
        EXPECT_EQ(F().MessageLOG().Lignes(), QStringList{QString::fromStdString("CHARGEMENT DE " + chemin)});
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
        EXPECT_TRUE(Piece.Nom.empty());
        EXPECT_EQ(Dessine().Compte(Teinte_Piece), 0);
    }
}

TEST_F(Fichier_Autre_Format, UnFichierBinaireTronqueMontreSesFacettes) {
    Fichier_Binaire f;
    f.Entete = "solid carre";
    f.Facettes = {{{0, 0, 1}, {{{-300, -300, 0}, {300, -300, 0}, {300, 300, 0}}}},
                  {{0, 0, 1}, {{{-300, -300, 0}, {300, 300, 0}, {-300, 300, 0}}}}};
    f.Compte = 3;
    const std::string chemin = Ecrit_Fichier("tronque.stl", f.Octets() + std::string(20, '\x11'));
    Ouvre(chemin);

    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre, "Error #62");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 2.0);
    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);
}
