/*
 * Checks rounding to a chosen decimal place, the inverse trigonometric functions in radians, and
 * the angles in degrees between vectors and at a corner of a path. The rounding tests need no
 * set-up, while the others run in a fixture that fills the two conversion values first. Results
 * that floating point can hit are compared for equality, the others within a small tolerance. An
 * expected failure is compared by number, so a call that returns normally yields no number and
 * fails the test.
 */
#include "Echec_Attendu.h"
#include "geometry/Constantes.h"
#include "geometry/Fonction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The angle operations read PI and Rad_Deg, which the window's start-up sets.
class Angles : public ::testing::Test {
  protected:
    void SetUp() override {
        PI = 4.0 * std::atan(1.0);
        // Must follow the line above, since it divides by PI. A right angle then converts exactly
        // enough to test for equality: PI / 2 times Rad_Deg gives 90.
        Rad_Deg = 180.0 / PI;
    }
};

// A negative n rounds to the left of the decimal point: 1234 with n = -2 gives 1200. The halves
// follow floor(x + 0.5), so -2.5 becomes -2 while -2.7 becomes -3.
TEST(Arrondi, TableDesCas) {
    const struct {
        double x;
        std::int16_t n;
        double attendu;
    } cas[] = {
        {2.5, 0, 3},          {-2.5, 0, -2}, // halves go up, negative values too
        {-2.7, 0, -3},        {3.14159, 2, 3.14},
        {1234, -2, 1200},     {1.005, 2, 1}, // the stored 1.005 lies below 1.005
        {0.125, 2, 0.13},     {-0.0001, 3, 0},
        {123456, -3, 123000}, {-1234.5, -1, -1230},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "Arrondi(" << c.x << ", " << c.n << ")");
        // Equality holds for either sign of zero, so the row for -0.0001 accepts -0 as well as 0.
        EXPECT_EQ(Arrondi(c.x, c.n), c.attendu);
    }
}

TEST(Arrondi, PuissanceOuProduitHorsDesReels) {
    // The power alone overflows here: 10^309 is above the largest double, about 1.8e308.
    EXPECT_EQ(Numero_Echec([] { Arrondi(1, 309); }), Numero(Code_Echec::Depassement));
    // Here 10^10 is representable, but its product with 1e300 would be 1e310.
    EXPECT_EQ(Numero_Echec([] { Arrondi(1e300, 10); }), Numero(Code_Echec::Depassement));
}

TEST_F(Angles, ArcSinArcCosValeursExactes) {
    EXPECT_EQ(ArcCos(1), 0.0);
    EXPECT_EQ(ArcCos(-1), PI);
    EXPECT_EQ(ArcCos(0), PI / 2);
    EXPECT_EQ(ArcSin(1), PI / 2);
    EXPECT_EQ(ArcSin(-1), -PI / 2);
    EXPECT_EQ(ArcSin(0), 0.0);
    EXPECT_NEAR(ArcSin(0.5), PI / 6, 1e-15);
    EXPECT_NEAR(ArcCos(0.5), PI / 3, 1e-15);
    EXPECT_NEAR(ArcCos(-0.5), 2 * PI / 3, 1e-15);
}

// 1 + 2^-52 is the first double above 1, so the domain ends at 1 with no tolerance for rounding.
TEST_F(Angles, ArcSinArcCosHorsDuDomaine) {
    const struct {
        const char* nom;
        std::function<void()> appel;
        Code_Echec code;
    } cas[] = {
        {"ArcCos(1 + 2^-52)", [] { ArcCos(1.0 + 0x1p-52); }, Code_Echec::Argument_Invalide},
        {"ArcSin(-2)", [] { ArcSin(-2); }, Code_Echec::Argument_Invalide},
        {"ArcCos(1e200)", [] { ArcCos(1e200); }, Code_Echec::Depassement}, // the square overflows first
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Numero_Echec(c.appel), Numero(c.code));
    }
}

// X comes first, the reverse of std::atan2(y, x). The row (0, 1) shows it: it expects PI / 2,
// where swapped arguments would give 0.
TEST_F(Angles, ArcTan2AbscisseDAbord) {
    const struct {
        double X, Y, attendu;
    } cas[] = {
        {0, 0, 0},      {1, 0, 0},           {-1, 0, PI},           {0, 1, PI / 2},   {0, -1, -PI / 2},
        {1, 1, PI / 4}, {-1, 1, 3 * PI / 4}, {-1, -1, -3 * PI / 4}, {1, -1, -PI / 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "ArcTan2(" << c.X << ", " << c.Y << ")");
        EXPECT_EQ(ArcTan2(c.X, c.Y), c.attendu);
    }
    // The angle itself would be close to PI / 2, but the ratio Y / X is 1e600, and that is
    // reported as an overflow.
    EXPECT_EQ(Numero_Echec([] { ArcTan2(1e-300, 1e300); }), Numero(Code_Echec::Depassement));
    EXPECT_EQ(Numero_Echec([] { ArcTan2(-1e-300, -1e300); }), Numero(Code_Echec::Depassement));
}

// The sign agrees with that of (A x B) . R. For A = (1, 0, 0) and B = (0, 1, 0) the product is (0,
// 0, 1), so R = (0, 0, 1) gives 90, R = (0, 0, -1) gives -90, and an R in their plane gives 0.
TEST_F(Angles, AngleVecteursSigneParLeCoteDeR) {
    const struct {
        Point3D A, B, R;
        double attendu;
    } cas[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90},
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0}, // R in the plane of A and B
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 0}, // opposite vectors: no sign, so 0 and not 180
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 0},
        {{1, 2, 3}, {1, 2, 3}, {0, 0, 1}, 0},
        {{0, 0, 0}, {1, 2, 3}, {0, 0, 1}, 0},
        {{1, 2, 3}, {0, 0, 0}, {0, 0, 1}, 0},
        // The cosine of these parallel vectors comes out just above 1; it is brought back to 1.
        {{1, 1, 1}, {2, 2, 2}, {0, 0, 1}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "A = (" << c.A.X << ", " << c.A.Y << ", " << c.A.Z << "), B = ("
                                        << c.B.X << ", " << c.B.Y << ", " << c.B.Z << "), R = (" << c.R.X
                                        << ", " << c.R.Y << ", " << c.R.Z << ")");
        EXPECT_EQ(Angle_Vecteurs(c.A, c.B, c.R), c.attendu);
    }
    EXPECT_NEAR(Angle_Vecteurs({1, 0, 0}, {1, 1, 0}, {0, 0, 1}), 45, 1e-12);
    // The length of R does not matter, only its side: -3 along Z turns 135 into -135.
    EXPECT_NEAR(Angle_Vecteurs({1, 0, 0}, {-1, 1, 0}, {0, 0, -3}), -135, 1e-12);
}

// The angle is the change of direction at Q on the way from P to R, not the angle inside the
// corner. It carries no sign, and a leg of zero length gives 0.
TEST_F(Angles, AngleDeviationAuCoinDuChemin) {
    const struct {
        Point3D P, Q, R;
        double attendu;
    } cas[] = {
        {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},   // straight on
        {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, 90},  // right-angled corner
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 180}, // back to the start
        {{1, 1, 1}, {1, 1, 1}, {0, 0, 0}, 0},   // Q equal to P
        {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0},   // Q equal to R
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, 0},
        {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 90},
        // A straight path whose cosine comes out just above 1.
        {{2, 2, 2}, {1, 1, 1}, {0, 0, 0}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "P = (" << c.P.X << ", " << c.P.Y << ", " << c.P.Z << "), Q = ("
                                        << c.Q.X << ", " << c.Q.Y << ", " << c.Q.Z << "), R = (" << c.R.X
                                        << ", " << c.R.Y << ", " << c.R.Z << ")");
        EXPECT_EQ(Angle_Deviation(c.P, c.Q, c.R), c.attendu);
    }
    // The legs are (1, -1, 0) and (-1, 0, 0), whose cosine is -1 / sqrt(2): a turn of 135, where
    // the inside angle is 45.
    EXPECT_NEAR(Angle_Deviation({0, 1, 0}, {1, 0, 0}, {0, 0, 0}), 135, 1e-12);
}

TEST_F(Angles, DepassementDansLesAngles) {
    EXPECT_EQ(Numero_Echec([] {
                  // The directions are perpendicular, yet squaring 1e200 for the length already
                  // overflows.
                  Angle_Vecteurs({1e200, 0, 0}, {0, 1, 0}, {0, 0, 1});
              }),
              Numero(Code_Echec::Depassement));
    EXPECT_EQ(Numero_Echec([] {
                  // The subtraction P - Q fails first: 1e308 + 1e308 exceeds the range of a
                  // double.
                  Angle_Deviation({1e308, 0, 0}, {-1e308, 0, 0}, {0, 0, 0});
              }),
              Numero(Code_Echec::Depassement));
}

} // namespace
