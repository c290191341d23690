// The window's caption through the real open path: the menu with its dialog, the command line's
// and the drop's open, failed loads and a cancelled dialog.

#include "tests/ui/Montage_Fenetre.h"

#include <QWindow>

namespace {

const QString Titre = QStringLiteral("Nubrik OpenGL By Ostrel");

} // namespace

class Legende : public Montage_Fenetre {
  protected:
    // The caption as the window system shows it.
    void Attend_Titre(const QString& attendu) {
        ASSERT_NE(F().windowHandle(), nullptr);
        EXPECT_EQ(F().windowHandle()->title(), attendu);
    }
};

TEST_F(Legende, AvantToutChargementLeTitreSeul) {
    Attend_Titre(Titre);
}

TEST_F(Legende, LeFichierOuvertVientDevantSansSonDossier) {
    std::filesystem::create_directories(dossier.Chemin() / "pieces");
    const std::string engrenage = Ecrit_Fichier("pieces/engrenage.stl", Cube(50));
    Ouvre(engrenage);
    ASSERT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
    Attend_Titre(QStringLiteral("engrenage.stl - Nubrik OpenGL By Ostrel"));

    // The command line's and the drop's open take the same path.
    F().Ouvrir_Fichier(Ecrit_Fichier("Pièce à l'échelle [*] 2.stl", Cube(20)));
    Attend_Titre(QString::fromUtf8("Pièce à l'échelle [*] 2.stl - Nubrik OpenGL By Ostrel"));

    // A cancelled dialog opens nothing: the part and its caption stay.
    Ouvre("");
    Attend_Titre(QString::fromUtf8("Pièce à l'échelle [*] 2.stl - Nubrik OpenGL By Ostrel"));
}

TEST_F(Legende, ApresUnChargementEchoueLeTitreSeul) {
    struct Cas {
        const char* quoi;
        std::string nom;
        std::string contenu; // none: no file at all
        bool ecrit;
    };
    const Cas cas[] = {
        {"missing file", "absent.stl", "", false},
        {"LF-only file", "unix.stl", Cube(50, "\n"), true},
        {"header and no facet: the fit fails", "vide.stl", "solid vide\r\n", true},
        {"cut in a vertex block", "coupe.stl",
         "solid coupe\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3\r\n", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Ouvre(Ecrit_Fichier("bon.stl", Cube(50)));
        Attend_Titre(QStringLiteral("bon.stl - Nubrik OpenGL By Ostrel"));
        const std::string chemin = c.ecrit ? Ecrit_Fichier(c.nom, c.contenu) : dossier.Chemin(c.nom);
        const std::size_t boites = dialogues.boites.size();
        Ouvre(chemin);
        ASSERT_EQ(dialogues.boites.size(), boites + 1);
        // The previous part is gone and the failed one is not open.
        Attend_Titre(Titre);
    }
    Ouvre(Ecrit_Fichier("bon.stl", Cube(50)));
    Attend_Titre(QStringLiteral("bon.stl - Nubrik OpenGL By Ostrel"));
}
