// The kept depth of a frame: the facets it hides everywhere they reach in a rectangle are left out
// of the rectangle drawn again, those it shows or cannot vouch for stay.

#include "render/Profondeur_Gardee.h"
#include "render/Ressources_GL.h"
#include "render/Trame.h"
#include "render/Trame_Gardee.h"
#include "tests/render/Montage_Rendu.h"

#include <algorithm>
#include <vector>

namespace {

class Profondeur_Gardee : public Montage_Rendu {
  protected:
    // The facets of `facettes` that Retire_Derriere keeps over rectangle `r` of the kept frame.
    std::vector<std::int32_t> Gardees(const Rectangle_Ecran& r, bool lignes) {
        Trame_Gardee& t = vue.Ressources().Trame();
        EXPECT_TRUE(t.valide && t.profondeur_lue);
        Profondeur_Rectangle p;
        p.z = t.profondeur.data();
        p.largeur = t.taille[0];
        p.r = r;
        p.projection = t.cle.projection;
        p.viewport = t.cle.viewport;
        Place_Vue();
        double modele[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modele);
        glLoadIdentity();
        std::vector<std::int32_t> f(static_cast<std::size_t>(Piece.Geometrie.Nb_Facettes));
        for (std::size_t k = 0; k < f.size(); ++k) {
            f[k] = static_cast<std::int32_t>(k);
        }
        Retire_Derriere(f, Piece.Geometrie, modele, p, lignes);
        return f;
    }
};

Facette Carre(double x, double y0, double y1, double z0, double z1) {
    return Facette{{1, 0, 0}, {x, y0, z0}, {x, y1, z0}, {x, y0, z1}};
}

TEST_F(Profondeur_Gardee, LesFacettesCacheesPartoutOuEllesAtteignentSontRetirees) {
    Donne_Piece({
        Carre(1, -3, 3, -3, 3),         // 0: in front, over the centre
        Carre(-2, -2, 2, -2, 2),        // 1: behind 0 wherever it reaches
        Carre(-2, 5, 6, 3, 4),          // 2: behind nothing, away from the centre
        Carre(2, -0.5, 0.5, -0.5, 0.5), // 3: in front of 0
        // 4: behind 0 at the centre, but reaching the background beside it
        Facette{{1, 0, 0}, {-1, -1, -1}, {-1, 4.5, -1}, {-1, -1, 1}},
    });
    for (const std::int16_t mode : {1, 2, 3}) {
        Num_Selection = 0;
        Oublie_Trame(vue.Ressources().Trame());
        Dessine(false, mode); // the first frame of a context is not kept
        Oublie_Trame(vue.Ressources().Trame());
        Dessine(false, mode);
        const auto [cx, cy] = Projette({0, 0, 0});
        const auto [bx, by] = Projette({0, 3.5, 0}); // the background between 0 and 2
        const bool lignes = mode != 3;
        // Around the centre, inside 0 and 1; in wireframe 0 hides nothing there.
        EXPECT_EQ(Gardees({cx - 3, cy - 3, cx + 4, cy + 4}, lignes),
                  mode == 2 ? (std::vector<std::int32_t>{0, 1, 3, 4}) : (std::vector<std::int32_t>{0, 3, 4}))
            << "mode " << mode;
        // Over the background, which 4's extent reaches.
        EXPECT_EQ(Gardees({bx - 1, by - 1, bx + 2, by + 2}, lignes), (std::vector<std::int32_t>{4}))
            << "mode " << mode;
    }
}

TEST_F(Profondeur_Gardee, SeulUnTestDeProfondeurQuiMontreLePlusProcheLAutorise) {
    Donne_Piece({Carre(0, -3, 3, -3, 3)});
    EXPECT_TRUE(Profondeur_Masque());
    glDepthFunc(GL_ALWAYS);
    EXPECT_FALSE(Profondeur_Masque());
    glDepthFunc(GL_LESS);
    EXPECT_TRUE(Profondeur_Masque());
    glDepthMask(GL_FALSE);
    EXPECT_FALSE(Profondeur_Masque());
    glDepthMask(GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    EXPECT_FALSE(Profondeur_Masque());
    glEnable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    EXPECT_FALSE(Profondeur_Masque());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    EXPECT_TRUE(Profondeur_Masque());
}

} // namespace
