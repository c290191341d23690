// The offscreen frame drawn in parts side by side, in contexts of their own, against the same frame
// drawn whole by the window's frame routine in one context: the same pixels, every one, in every
// display mode, with and without the grid, in several numbers of parts, with a facet selected, from a
// standard view close enough for the part to cross the edges of the picture and the near plane, and
// in the parallel projection. No display server: EGL's surfaceless platform.

#include "model/Etat_Vue.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/Vues_Standard.h"
#include "render/Cadrage_Piece.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Dessin_Tableaux.h"
#include "render/Etat_GL.h"
#include "render/Rendu_Image.h"
#include "render/Trame.h"
#include "render/Trame_En_Parties.h"
#include "tests/support/Dossier_Temporaire.h"
#include "tests/support/Processus.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <thread>

namespace {

constexpr int Largeur = Largeur_Vue_Depart - 2 * Bord_Vue;
constexpr int Hauteur = Hauteur_Vue_Depart - 2 * Bord_Vue;
const Position_Lumiere Lumiere{650, 3300, -1000};
const char* const Noms_Modes[] = {"", "hidden-line", "wireframe", "shaded"};

class Trame_En_Parties_Test : public ::testing::Test {
  protected:
    void SetUp() override { Charge(NUBRIK_ECHANTILLONS "/engrenage.stl"); }
    void TearDown() override {
        Vue_Courante = Etat_Vue{};
        Piece = Maillage{};
    }

    // As nubrik-info loads: the start-up view, then the reader, which fits the view.
    void Charge(const std::string& chemin) {
        Demarre_Vue();
        Init_Piece(Piece);
        Fenetre_Sans_Ecran fenetre;
        Piece.Nom = Charger_STL(chemin, Piece.Geometrie, fenetre);
        ASSERT_TRUE(fenetre.Boites().empty()) << chemin;
        Piece.Couleur = Couleur{200, 100, 0};
    }

    void Etat(Projection projection) const {
        Init_Etat_GL(Largeur_Vue_Depart, Hauteur_Vue_Depart, 1.0, Lumiere, projection);
    }

    // The window's frame routine, whole, in a context of its own; with `cadre`, the projection
    // narrowed to the part as thumbnails have it, on a viewport of the picture's size.
    std::vector<std::uint8_t> Entiere(std::int16_t mode, bool grille, Projection projection,
                                      bool cadre = false) const {
        const Contexte_Hors_Ecran contexte(Largeur, Hauteur);
        if (cadre) {
            Init_Etat_GL(Largeur, Hauteur, 1.0, Lumiere, projection);
            Cadre_Sur_Piece(Piece.Geometrie, Largeur, Hauteur, 1.0);
        } else {
            Etat(projection);
        }
        Tableaux_Piece tableaux;
        std::vector<std::uint8_t> octets;
        Dessine_Trame(
            grille, [&] { Dessine_Piece_Tableaux(tableaux, Piece, mode); },
            [&] { octets = contexte.Lit_Couleurs(); });
        Libere_Tableaux(tableaux);
        return octets;
    }

    // The same frame in `parties` parts.
    std::vector<std::uint8_t> En_Parties(std::int16_t mode, bool grille, Projection projection,
                                         int parties) const {
        const Contexte_Hors_Ecran contexte(Largeur, Hauteur);
        Etat(projection);
        EXPECT_TRUE(Profondeur_Normalisee()) << "the parts could never be merged in this context";
        Tableaux_Piece tableaux;
        EXPECT_TRUE(Prepare_Tableaux(tableaux, Piece, mode));
        EXPECT_GT(Longueur_Envoi(tableaux, mode), 0);
        std::vector<std::uint8_t> octets;
        {
            Trame_En_Parties trame(contexte, parties);
            const std::function<void()> etat = [&] { Etat(projection); };
            octets = trame.Dessine(etat, grille, tableaux, Piece, mode);
        }
        Libere_Tableaux(tableaux);
        return octets;
    }

    // Draws every mode whole and in parts, with and without the grid, and compares.
    void Compare_Tous(const std::vector<int>& nombres, Projection projection = Projection::Perspective) {
        for (std::int16_t mode = 1; mode <= 3; ++mode) {
            for (const bool grille : {true, false}) {
                const std::vector<std::uint8_t> entiere = Entiere(mode, grille, projection);
                ASSERT_EQ(entiere.size(), std::size_t{4} * Largeur * Hauteur);
                for (const int parties : nombres) {
                    SCOPED_TRACE(std::string(Noms_Modes[mode]) + (grille ? ", grid, " : ", no grid, ") +
                                 std::to_string(parties) + " parts");
                    const std::vector<std::uint8_t> en_parties =
                        En_Parties(mode, grille, projection, parties);
                    ASSERT_EQ(en_parties.size(), entiere.size());
                    int differents = 0;
                    std::ostringstream premiers;
                    for (std::size_t p = 0; p < entiere.size() / 4; ++p) {
                        if (!std::equal(entiere.begin() + 4 * p, entiere.begin() + 4 * p + 4,
                                        en_parties.begin() + 4 * p) &&
                            ++differents <= 3) {
                            premiers << " (" << p % Largeur << ", " << p / Largeur << ")";
                        }
                    }
                    EXPECT_EQ(differents, 0) << "pixels from the bottom left:" << premiers.str();
                    // Not a picture of nothing: the part's colour is there.
                    int piece = 0;
                    for (std::size_t p = 0; p < entiere.size(); p += 4) {
                        piece += entiere[p] > entiere[p + 2] + 60 ? 1 : 0;
                    }
                    EXPECT_GT(piece, 500);
                }
            }
        }
    }
};

TEST_F(Trame_En_Parties_Test, LesPartiesFusionneesSontLaTrameEntiere) {
    Compare_Tous({1, 2, 3, 7});
}

TEST_F(Trame_En_Parties_Test, UnGrandMaillageEnPartiesEstLaTrameEntiere) {
    Dossier_Temporaire dossier;
    const std::string chemin = dossier.Chemin("tore.stl");
    const Resultat_Processus g =
        Lance(NUBRIK_GENERE, {"--binaire", "tore", "150000", chemin}, dossier.Chemin());
    ASSERT_EQ(g.Statut, 0) << g.Erreurs;
    Charge(chemin);
    Compare_Tous({4, 6});
    // And the picture as nubrik-info makes it, in as many parts as this machine gives it, the
    // projection fitted to the part or not.
    for (const bool cadre : {false, true}) {
        for (const Projection projection : {Projection::Perspective, Projection::Orthographique}) {
            SCOPED_TRACE(std::string(cadre ? "fit to the part, " : "the view's fit, ") +
                         (projection == Projection::Perspective ? "perspective" : "orthographic"));
            Demande_Image demande;
            demande.Cadre_Piece = cadre;
            demande.Projection_Choisie = projection;
            const Image_Rendue image = Rend_Image(demande);
            // 300000 facets and outlines: several parts wherever there are processors for them.
            EXPECT_EQ(image.Parties,
                      std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 1, 6));
            EXPECT_TRUE(image.Octets == Entiere(demande.Mode, demande.Grille, projection, cadre));
        }
    }
}

TEST_F(Trame_En_Parties_Test, UneFacetteSelectionneeCoupeLesPartiesSansRienChanger) {
    // The selected facet, in blue, lies in the first part, on a bound, and in the last part.
    for (const std::int32_t selection : {5, 960, 961, 1900}) {
        SCOPED_TRACE("facet " + std::to_string(selection));
        Num_Selection = selection;
        Compare_Tous({2, 3});
    }
}

TEST_F(Trame_En_Parties_Test, DePresEtEnProjectionParalleleLesPartiesSontLaTrameEntiere) {
    // The isometric view, eight times closer: the part crosses the picture's edges and the near
    // plane, where the renderer clips.
    Oriente_Vue(Vue_Standard::Isometrique);
    Echelle *= 8;
    Compare_Tous({3});
    Compare_Tous({3}, Projection::Orthographique);
}

TEST(Parties_Utiles, SelonLaTailleLOpaciteEtLesProcesseurs) {
    const struct {
        const char* nom;
        double facettes;
        std::int16_t mode;
        float alpha;
        unsigned processeurs;
        int parties;
    } cas[] = {
        {"a small part is drawn whole", 10000, 1, 1, 16, 0},
        {"a transparent part is drawn whole", 1000000, 1, 0.5F, 16, 0},
        {"100k facets in hidden line", 100000, 1, 1, 16, 4},
        {"100k facets shaded", 100000, 3, 1, 16, 2},
        {"1M facets, many processors", 1000000, 1, 1, 64, 6},
        {"1M facets, two processors: one part sent in pieces", 1000000, 1, 1, 2, 1},
        {"1M facets, four processors", 1000000, 3, 1, 4, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Maillage M;
        M.Geometrie.Nb_Facettes = c.facettes;
        Alpha = c.alpha;
        EXPECT_EQ(Parties_Utiles(M, c.mode, c.processeurs), c.parties);
    }
    Alpha = 0;
}

} // namespace
