#include "geometry/Constantes.h"
#include "model/Etat_Vue.h"
#include "model/Maillage.h"

#include <gtest/gtest.h>

namespace {

TEST(Etat_Initial, ToutEstAZeroAuDemarrage) {
    EXPECT_EQ(PI, 0.0);
    EXPECT_EQ(Rad_Deg, 0.0);
    for (float v : {Rot_X, Rot_Y, Rot_Z, Trans_V, Trans_H, Old_X, Old_Y, Echelle, Alpha}) {
        EXPECT_EQ(v, 0.0F);
    }
    EXPECT_EQ(Pas_Zoom, 0.0);
    EXPECT_EQ(Grille_Taille, 0);
    EXPECT_EQ(Grille_Pas, 0);
    EXPECT_EQ(Num_Selection, 0);
    EXPECT_EQ(Enc_Min, (Point3D{0, 0, 0}));
    EXPECT_EQ(Enc_Max, (Point3D{0, 0, 0}));
}

TEST(Etat_Initial, PieceVideSansElement) {
    EXPECT_EQ(Piece.Nom, "");
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
    EXPECT_EQ(Piece.Geometrie.Normales.Taille(), 0U);
    EXPECT_EQ(Piece.Geometrie.Centres.Taille(), 0U);
    EXPECT_EQ(Piece.Geometrie.Sommets.Taille(), 0U);
    EXPECT_EQ(Piece.Couleur, (Couleur{0, 0, 0}));
}

} // namespace
