// The picture nubrik-info --image draws without a display against the frame the window draws for
// the same file: the same pixels, every one, read from the window's back buffer before its swap,
// for several samples, every display mode, with and without the grid, at the size the view shows
// at start and at another size the window is given.

#include "render/Rendu_Image.h"
#include "tests/image/Lecture_PNG.h"
#include "tests/support/Processus.h"
#include "tests/ui/Montage_Fenetre.h"

#include "ui/Menu_Vues.h"
#include "ui/Preferences.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>

#include <sstream>

namespace {

const std::string Echantillons = NUBRIK_ECHANTILLONS;
const char* const Modes[] = {"hidden-line", "wireframe", "shaded"};

class Identite_Image : public Montage_Fenetre {
  protected:
    struct Cas {
        std::string fichier;
        int mode; // index of the option button, 0 to 2
        bool grille;
    };

    // Each test starts as a first run does, in perspective, and leaves no projection kept.
    void SetUp() override {
        Retire_Preference(QString::fromUtf8(Cle_Projection_Orthographique));
        Montage_Fenetre::SetUp();
    }
    void TearDown() override {
        Montage_Fenetre::TearDown();
        Retire_Preference(QString::fromUtf8(Cle_Projection_Orthographique));
    }

    // The item of "&Affichage" with that text (accents as shown).
    QAction& Commande(const char* texte) {
        for (QAction* a : F().mnuAffichage().actions()) {
            if (a->text() == QString::fromUtf8(texte)) {
                return *a;
            }
        }
        ADD_FAILURE() << "no item " << texte;
        return F().mnuVueTop();
    }

    // Draws the case in the window and with nubrik-info at the view's present size, and compares;
    // `options` are nubrik-info's for what the window was told beside the case.
    void Compare(const Cas& c, const std::vector<std::string>& options = {}) {
        F().OPT(c.mode).setChecked(true);
        F().CHK().setChecked(c.grille);
        const Image trame = Dessine();
        ASSERT_FALSE(trame.Vide()) << "the window swapped no frame";

        // The picture is what the view shows: its drawable, the view's outer size (the viewport)
        // less its border.
        const int largeur = trame.Largeur;
        const int hauteur = trame.Hauteur;
        EXPECT_EQ(F().Pic().Largeur() - largeur, 2 * Bord_Vue);
        EXPECT_EQ(F().Pic().Hauteur() - hauteur, 2 * Bord_Vue);
        const std::string sortie = dossier.Chemin("image.png");
        std::vector<std::string> arguments{"-u",
                                           "DISPLAY",
                                           "-u",
                                           "WAYLAND_DISPLAY",
                                           NUBRIK_INFO,
                                           "--image",
                                           sortie,
                                           "--size",
                                           std::to_string(largeur) + "x" + std::to_string(hauteur),
                                           "--mode",
                                           Modes[c.mode]};
        if (!c.grille) {
            arguments.push_back("--no-grid");
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(c.fichier);
        const Resultat_Processus r = Lance("/usr/bin/env", arguments, dossier.Chemin());
        ASSERT_EQ(r.Statut, 0) << r.Erreurs;
        const auto png = Lit_Png(sortie);
        ASSERT_TRUE(png);
        ASSERT_EQ(png->Largeur, largeur);
        ASSERT_EQ(png->Hauteur, hauteur);

        int differents = 0;
        std::ostringstream premiers;
        for (int y = 0; y < trame.Hauteur; ++y) {
            for (int x = 0; x < trame.Largeur; ++x) {
                const Rgb f = trame.Pixel(x, y);
                const auto p = png->Pixel(x, y);
                if (f.R != p[0] || f.G != p[1] || f.B != p[2]) {
                    if (++differents <= 5) {
                        premiers << " (" << x << ", " << y << "): window " << f.R << " " << f.G << " " << f.B
                                 << ", picture " << p[0] << " " << p[1] << " " << p[2] << ";";
                    }
                }
            }
        }
        EXPECT_EQ(differents, 0) << "of " << trame.Largeur * trame.Hauteur << " pixels;" << premiers.str();
        // Not a picture of nothing: the part is there.
        EXPECT_GT(trame.Compte(Teinte_Piece), 500);
    }

    void Compare_Tous(const std::vector<Cas>& cas) {
        std::string ouvert;
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.fichier + ", " + Modes[c.mode] + (c.grille ? ", grid" : ", no grid"));
            if (c.fichier != ouvert) {
                Ouvre(c.fichier);
                Attend_Calme();
                ouvert = c.fichier;
            }
            Compare(c);
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    std::string Binaire(const char* facettes = "20000") {
        const std::string chemin = dossier.Chemin(std::string("tore-binaire-") + facettes + ".stl");
        const Resultat_Processus g =
            Lance(NUBRIK_GENERE, {"--binaire", "tore", facettes, chemin}, dossier.Chemin());
        EXPECT_EQ(g.Statut, 0) << g.Erreurs;
        return chemin;
    }
};

TEST_F(Identite_Image, ALaTailleDeLaVueAuDemarrageLImageEstLaTrameDeLaFenetre) {
    // The picture's default size is what the view shows as the window opens.
    EXPECT_EQ(F().Pic().Largeur(), Largeur_Vue_Depart);
    EXPECT_EQ(F().Pic().Hauteur(), Hauteur_Vue_Depart);
    const QSize dessinable = Surface().Taille_Dessinable();
    EXPECT_EQ(dessinable.width(), Demande_Image{}.Largeur);
    EXPECT_EQ(dessinable.height(), Demande_Image{}.Hauteur);
    const std::string engrenage = Echantillons + "/engrenage.stl";
    const std::string tore = Echantillons + "/tore.stl";
    const std::string cube = Echantillons + "/cube.stl";
    const std::string binaire = Binaire();
    // Large enough for nubrik-info to draw its frame in parts side by side.
    const std::string grand = Binaire("150000");
    Compare_Tous({
        {engrenage, 0, true},
        {engrenage, 1, true},
        {engrenage, 2, true},
        {engrenage, 0, false},
        {tore, 2, false},
        {tore, 0, true},
        {cube, 1, false},
        {cube, 0, true},
        {binaire, 0, true},
        {binaire, 2, false},
        {grand, 0, true},
        {grand, 1, false},
        {grand, 2, true},
    });
}

TEST_F(Identite_Image, AUneAutreTailleLImageEstLaTrameDeLaFenetreACetteTaille) {
    ASSERT_TRUE(Dimensionne(640, 700));
    ASSERT_NE(F().Pic().Largeur(), Largeur_Vue_Depart);
    const std::string engrenage = Echantillons + "/engrenage.stl";
    Compare_Tous({{engrenage, 0, true}, {engrenage, 2, false}});
}

TEST_F(Identite_Image, DansChaqueVueStandardEtChaqueProjectionLImageEstLaTrameDeLaFenetre) {
    // Each view as the window's menu sets it, then --view; the parallel projection as its item
    // chooses it, then --projection.
    const struct {
        const char* item; // the window's; "Vue Dessus" is the designed one
        const char* vue;  // nubrik-info's
    } vues[] = {
        {"Vue Dessus", "top"},
        {"Vue Dessous", "bottom"},
        {"Vue Face", "front"},
        {"Vue Arrière", "back"},
        {"Vue Gauche", "left"},
        {"Vue Droite", "right"},
        {"Vue Isométrique", "isometric"},
    };
    const std::string engrenage = Echantillons + "/engrenage.stl";
    QAction& projection = Commande("Projection orthographique");
    // The parallel projection chosen first: the view as it opens, then each standard view.
    projection.trigger();
    ASSERT_TRUE(projection.isChecked());
    Ouvre(engrenage);
    Attend_Calme();
    {
        SCOPED_TRACE("the view as it opens, orthographic");
        Compare({engrenage, 0, true}, {"--projection", "orthographic"});
        Compare({engrenage, 2, false}, {"--projection", "orthographic"});
    }
    for (const bool parallele : {true, false}) {
        if (!parallele) {
            projection.trigger();
            ASSERT_FALSE(projection.isChecked());
        }
        for (const auto& v : vues) {
            SCOPED_TRACE(std::string(v.item) + (parallele ? ", orthographic" : ", perspective"));
            Commande(v.item).trigger();
            std::vector<std::string> options{"--view", v.vue};
            if (parallele) {
                options.insert(options.end(), {"--projection", "orthographic"});
            }
            // Shaded shows the faces the view turns to the camera; hidden line their edges too.
            Compare({engrenage, 2, false}, options);
            Compare({engrenage, 0, true}, options);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
