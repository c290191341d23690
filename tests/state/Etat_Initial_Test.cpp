#include "geometry/Constantes.h"
#include "model/Etat_Vue.h"
#include "model/Maillage.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>

namespace {

TEST(Etat_Initial, ToutEstAZeroAuDemarrage) {
    EXPECT_EQ(PI, 0.0);
    EXPECT_EQ(Rad_Deg, 0.0);
    // Every view value is zero (the record made of zero bytes), and so are the record's start values.
    const auto zero = std::bit_cast<Etat_Vue>(std::array<std::byte, sizeof(Etat_Vue)>{});
    EXPECT_EQ(Vue_Courante, zero);
    EXPECT_EQ(Etat_Vue{}, zero);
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
