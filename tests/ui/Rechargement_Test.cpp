// "Recharger" (F5): the current file read again through the open command's path. The view stays
// as it was when the file's bounding box has not changed; otherwise, and when the read fails,
// everything is left as an open of the same file leaves it.

#include "tests/ui/Montage_Fichier_Extra.h"

#include "ui/Panneau_Messages.h"

#include <filesystem>
#include <functional>
#include <ostream>

namespace {

// The fixture's cubes, for the cases' tables.
struct Cubes : Montage_Fenetre {
    using Montage_Fenetre::Cube;
};

// The cube of 12 facets with one more facet inside it: the same bounding box, other facets.
std::string Cube_Et_Facette_Interieure(double a) {
    std::string t = Cubes::Cube(a);
    t.resize(t.size() - std::string("endsolid cube\r\n").size());
    return t + "  facet normal 0 0 1\r\n    outer loop\r\n      vertex 0 0 0\r\n      vertex 10 0 0\r\n"
               "      vertex 0 10 0\r\n    endloop\r\n  endfacet\r\nendsolid cube\r\n";
}

// Everything a load touches, and the boxes it showed.
struct Etat_Apres {
    Etat_Vue Vue;
    Point3D Min, Max;
    double Facettes = 0;
    std::string Nom;
    Couleur Teinte;
    QStringList Lignes;
    std::vector<std::string> Boites;

    friend bool operator==(const Etat_Apres&, const Etat_Apres&) = default;
};

struct Cas_Rechargement {
    const char* Nom;
    // What happens to the file between its open and the reload.
    std::function<void(const std::filesystem::path&)> Change;
    bool Vue_Gardee;
    bool Echec;
};

// Named in the test's listing by its name alone.
void PrintTo(const Cas_Rechargement& cas, std::ostream* sortie) {
    *sortie << cas.Nom;
}

class Rechargement : public Montage_Fichier_Extra, public ::testing::WithParamInterface<Cas_Rechargement> {
  protected:
    // The view the user has turned, panned and zoomed to.
    static void Tourne_La_Vue() {
        Rot_X = 12.5F;
        Rot_Y = -7.0F;
        Rot_Z = 3.0F;
        Trans_H = 5.0F;
        Trans_V = -4.0F;
        Echelle = Echelle * 1.5F;
    }

    Etat_Apres Etat(std::size_t boites_avant) const {
        Etat_Apres e{Vue_Courante,
                     Enc_Min,
                     Enc_Max,
                     Piece.Geometrie.Nb_Facettes,
                     Piece.Nom,
                     Piece.Couleur,
                     fenetre->MessageLOG().Lignes(),
                     {}};
        for (std::size_t i = boites_avant; i < dialogues.boites.size(); ++i) {
            e.Boites.push_back(dialogues.boites[i].Titre + " | " + dialogues.boites[i].Texte);
        }
        return e;
    }
};

TEST_P(Rechargement, CommeUneOuvertureLaVueGardeeSiLaBoiteEstLaMeme) {
    const Cas_Rechargement& cas = GetParam();
    const std::string chemin = Ecrit_Fichier("piece.stl", Cube(50));

    // F5 over the view.
    Ouvre(chemin);
    Tourne_La_Vue();
    const Etat_Vue tournee = Vue_Courante;
    const Image avant = Dessine();
    cas.Change(chemin);
    std::size_t boites = dialogues.boites.size();
    lectures.clear();
    ASSERT_TRUE(F().Pic().A_Le_Focus());
    Touche(Qt::Key_F5);
    ASSERT_EQ(lectures.size(), 1U);
    EXPECT_EQ(lectures[0].Nom, chemin);
    EXPECT_EQ(lectures[0].Echec, cas.Echec);
    const Etat_Apres recharge = Etat(boites);
    const Image apres = image;

    // The same file opened through the menu from the same view.
    Ecrit_Fichier("piece.stl", Cube(50));
    Ouvre(chemin);
    Tourne_La_Vue();
    cas.Change(chemin);
    boites = dialogues.boites.size();
    Ouvre(chemin);
    Etat_Apres ouvert = Etat(boites);

    EXPECT_EQ(recharge.Boites.empty(), !cas.Echec);
    if (cas.Vue_Gardee) {
        EXPECT_EQ(recharge.Vue.Rot_X, tournee.Rot_X);
        EXPECT_EQ(recharge.Vue.Rot_Y, tournee.Rot_Y);
        EXPECT_EQ(recharge.Vue.Rot_Z, tournee.Rot_Z);
        EXPECT_EQ(recharge.Vue.Trans_H, tournee.Trans_H);
        EXPECT_EQ(recharge.Vue.Trans_V, tournee.Trans_V);
        EXPECT_EQ(recharge.Vue.Echelle, tournee.Echelle);
        // The part inside does not show: the picture is the one before, pixel for pixel.
        EXPECT_EQ(apres.Octets, avant.Octets);
        ouvert.Vue.Trans_H = tournee.Trans_H;
        ouvert.Vue.Trans_V = tournee.Trans_V;
        ouvert.Vue.Echelle = tournee.Echelle;
    }
    EXPECT_EQ(recharge, ouvert);
}

INSTANTIATE_TEST_SUITE_P(
    Fichier, Rechargement,
    ::testing::Values(
        Cas_Rechargement{
            "MemeBoite",
            [](const std::filesystem::path& f) { Ecrit_Fichier(f, Cube_Et_Facette_Interieure(50)); }, true,
            false},
        Cas_Rechargement{"MemeContenu",
                         [](const std::filesystem::path& f) { Ecrit_Fichier(f, Cubes::Cube(50)); }, true,
                         false},
        Cas_Rechargement{"AutreBoite",
                         [](const std::filesystem::path& f) { Ecrit_Fichier(f, Cubes::Cube(80)); }, false,
                         false},
        Cas_Rechargement{"DevenuUnix",
                         [](const std::filesystem::path& f) { Ecrit_Fichier(f, Cubes::Cube(50, "\n")); },
                         false, true},
        Cas_Rechargement{"Efface", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false,
                         true}),
    [](const ::testing::TestParamInfo<Cas_Rechargement>& info) { return std::string(info.param.Nom); });

using Rechargement_Sans_Fichier = Montage_Fichier_Extra;

// Before any file is read the commands that need one are off; their keys only redraw, as any key.
TEST_F(Rechargement_Sans_Fichier, LesTouchesNeFontQueRedessiner) {
    for (const char* nom : {"mnuRecharger", "mnuPrecedent", "mnuSuivant", "mnuEnregistrerAscii"}) {
        EXPECT_FALSE(Action(nom).isEnabled()) << nom;
    }
    for (Qt::Key touche : {Qt::Key_F5, Qt::Key_PageUp, Qt::Key_PageDown}) {
        const int frames = images;
        Touche(touche);
        EXPECT_EQ(images, frames + 1);
    }
    EXPECT_TRUE(lectures.empty());
    EXPECT_TRUE(dialogues.ouvertures.empty());
    EXPECT_TRUE(dialogues.boites.empty());
    EXPECT_TRUE(F().MessageLOG().Lignes().isEmpty());
}

} // namespace
