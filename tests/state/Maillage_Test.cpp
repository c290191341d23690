/*
 * Checks how a mesh is emptied, how the bounding box grows point by point, and how a 32-bit colour
 * is split into three parts. The box corners are globals outside Maillage, so a test sets them
 * itself or calls Init_Piece, which resets them along with the geometry. The two functions depend
 * on each other: Init_Piece leaves the box inverted, and that is what lets the first point given
 * to Maj_Encombrement set both corners.
 */
#include "model/Maillage.h"
#include "tests/geometry/Echec_Attendu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The minimum lies above the maximum on each axis, so an ordinary coordinate is below the one and
// above the other.
constexpr Point3D Boite_Vide_Min{9E+99, 9E+99, 9E+99};
constexpr Point3D Boite_Vide_Max{-9E+99, -9E+99, -9E+99};

TEST(Init_Piece, VideLaGeometrieEtLaBoiteGardeNomEtCouleur) {
    Maillage M;
    M.Nom = "ma piece";
    M.Couleur = {200, 100, 0};
    M.Geometrie.Nb_Facettes = 2;
    M.Geometrie.Normales.Redimensionne(2);
    M.Geometrie.Centres.Redimensionne(2);
    M.Geometrie.Sommets.Redimensionne(6);
    M.Geometrie.Sommets[4] = {1, 2, 3};
    M.Geometrie.Normales[0] = {0, 0, 1};
    Enc_Min = {-1, -2, -3};
    Enc_Max = {4, 5, 6};

    Init_Piece(M);

    EXPECT_EQ(M.Geometrie.Nb_Facettes, 0.0);
    for (const Tableau_Points* t : {&M.Geometrie.Normales, &M.Geometrie.Centres, &M.Geometrie.Sommets}) {
        // An upper bound of 0 still leaves element 0, which must be a zero point and not the
        // normal stored there above.
        ASSERT_EQ(t->Borne_Sup(), 0);
        EXPECT_EQ((*t)[0], (Point3D{0, 0, 0}));
    }
    EXPECT_EQ(Enc_Min, Boite_Vide_Min);
    EXPECT_EQ(Enc_Max, Boite_Vide_Max);
    EXPECT_EQ(M.Nom, "ma piece");
    EXPECT_EQ(M.Couleur, (Couleur{200, 100, 0}));
}

TEST(Maj_Encombrement, PremierPointFixeLesDeuxCoins) {
    Maillage M;
    Init_Piece(M);
    Maj_Encombrement({1, -2, 3});
    EXPECT_EQ(Enc_Min, (Point3D{1, -2, 3}));
    EXPECT_EQ(Enc_Max, (Point3D{1, -2, 3}));
    Maj_Encombrement({1, -2, 3}); // equal to both corners: nothing changes
    EXPECT_EQ(Enc_Min, (Point3D{1, -2, 3}));
    EXPECT_EQ(Enc_Max, (Point3D{1, -2, 3}));
}

TEST(Maj_Encombrement, ChaqueAxeIndependamment) {
    Enc_Min = {0, 0, 0};
    Enc_Max = {0, 0, 0};
    // X and Z are above the box and raise the maximum; Y is below it and lowers the minimum.
    Maj_Encombrement({1, -1, 5});
    EXPECT_EQ(Enc_Min, (Point3D{0, -1, 0}));
    EXPECT_EQ(Enc_Max, (Point3D{1, 0, 5}));
}

TEST(Maj_Encombrement, DepassementArreteLesTestsSuivants) {
    // Tests 1 to 3 run (the second lowers Enc_Min.Y), the fourth overflows, the sixth never runs.
    Enc_Min = {0, 5, 5};
    // The fourth test works on a difference: 1e308 - (-1e308) = 2e308 is beyond the largest
    // double, about 1.8e308. What the earlier tests changed is kept, and Z stays at 5 although 9
    // would have raised it.
    Enc_Max = {-1e308, 5, 5};
    EXPECT_EQ(Numero_Echec([] { Maj_Encombrement({1e308, 1, 9}); }), Numero(Code_Echec::Depassement));
    EXPECT_EQ(Enc_Min, (Point3D{0, 1, 5}));
    EXPECT_EQ(Enc_Max, (Point3D{-1e308, 5, 5}));
}

TEST(Couleur_RGB, OctetsRougeVertBleu) {
    constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    // Red is the low byte, green the next, and blue all that remains, sign included: 25800 = 200 +
    // 100 * 256 gives (200, 100, 0), while -1 gives 255, 255 and a blue of -1.
    const struct {
        std::int32_t V;
        Couleur attendu;
    } cas[] = {
        {0, {0, 0, 0}},
        {255, {255, 0, 0}},
        {200 + 100 * 256, {200, 100, 0}},
        {(1 << 24) - 1, {255, 255, 255}},
        {0x123456, {0x56, 0x34, 0x12}},
        {65536, {0, 0, 1}},
        // Outside the chooser's range the steps still cannot overflow.
        {-1, {255, 255, -1}},
        {min32, {0, 0, -32768}},
        {max32, {255, 255, 32767}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.V);
        const Couleur resultat = Couleur_RGB(c.V);
        EXPECT_EQ(resultat.R, c.attendu.R);
        EXPECT_EQ(resultat.G, c.attendu.G);
        EXPECT_EQ(resultat.B, c.attendu.B);
    }
}

} // namespace
