/*
 * Checks how the view is fitted to the mesh's bounding box, reset, and set at start-up. The box
 * corners and the view values are globals shared by the tests, so a test first puts a box of known
 * diagonal in place and, where it matters, fills the view with marker values. It then calls
 * Maj_Param_Visu, Reset_Vue or Demarre_Vue and compares the globals, which shows both what was
 * written and what was left alone. Failing calls go through Numero_Echec, and the values that
 * remain show how far the steps got.
 */
#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "tests/geometry/Echec_Attendu.h"

#include <gtest/gtest.h>

namespace {

// A box whose diagonal is exactly D.
void Boite_De_Diagonale(double D) {
    // The box has no extent in Y or Z, so no sum of squares is rounded on the way to the diagonal;
    // the halfway cases below depend on its last bit.
    Enc_Min = {0, 0, 0};
    Enc_Max = {D, 0, 0};
}

// Values that no fit produces, to see which ones a call changes.
void Valeurs_Temoins() {
    Grille_Taille = 500;
    Grille_Pas = 7;
    Echelle = 0.5F;
    Pas_Zoom = 0.25;
    Trans_V = 1;
    Trans_H = 2;
    Old_X = 3;
    Old_Y = 4;
    Rot_X = 11;
    Rot_Y = 12;
    Rot_Z = 13;
}

// Grille_Taille is left to the caller, because a failed fit may already have changed it. The
// rotations are left out because Reset_Vue sets them before it fits.
void Temoins_Intacts_Apres_Grille_Taille() {
    EXPECT_EQ(Grille_Pas, 7);
    EXPECT_EQ(Echelle, 0.5F);
    EXPECT_EQ(Pas_Zoom, 0.25);
    EXPECT_EQ(Trans_V, 1);
    EXPECT_EQ(Trans_H, 2);
    EXPECT_EQ(Old_X, 3);
    EXPECT_EQ(Old_Y, 4);
}

TEST(Maj_Param_Visu, TableDesDiagonales) {
    // The size is a rounded count times 100 and the step is a fiftieth of the size: a count of 7
    // gives 700 and 14. The 32700 case is the last multiple of 100 that fits in 16 bits, whose
    // maximum is 32767.
    const struct {
        double D;
        std::int16_t taille, pas;
    } cas[] = {
        {0, 100, 2}, // t = 0.2 gives 0, then 1
        {200, 200, 4},
        {1000, 700, 14},
        {46287, 32700, 654},
        // Diagonals whose t is exactly halfway: halves go to the even neighbour.
        {0x1.d2b0c30200315p+8, 400, 8},     // t = 3.5
        {0x1.bd7a2e81e8e94p+9, 600, 12},    // t = 6.5, not 700
        {0x1.688393bb8baap+15, 32600, 652}, // t = 326.5: no overflow
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "D = " << c.D);
        // Set again for each case, otherwise the zeros left by the previous one would hide a value
        // the fit forgot to write.
        Valeurs_Temoins();
        Boite_De_Diagonale(c.D);
        Maj_Param_Visu();
        EXPECT_EQ(Grille_Taille, c.taille);
        EXPECT_EQ(Grille_Pas, c.pas);
        EXPECT_EQ(Echelle, static_cast<float>(10.0 / c.taille));
        EXPECT_EQ(Trans_V, 0);
        EXPECT_EQ(Trans_H, 0);
        EXPECT_EQ(Old_X, 0);
        EXPECT_EQ(Old_Y, 0);
        // The rotations are not the fit's business.
        EXPECT_EQ(Rot_X, 11);
    }
}

// A zero diagonal gives size 100 and scale 10 / 100, stored as the float 0.100000001490116. A
// fiftieth of that is 0.00200000002980, so the zoom step comes from the stored float and not from
// the double 0.1. The tolerance is far smaller than the 2.98e-11 between the two results.
TEST(Maj_Param_Visu, PasDeZoomDuFacteurStockeEn32Bits) {
    Boite_De_Diagonale(0);
    Maj_Param_Visu();
    EXPECT_EQ(Echelle, 0.1F);
    EXPECT_NEAR(Pas_Zoom, 0.0020000000298, 1e-13);
    EXPECT_NE(Pas_Zoom, 0.002);
}

TEST(Maj_Param_Visu, EchecEtapeCinqLaisseLeCompteDeLEtapeQuatre) {
    Valeurs_Temoins();
    Boite_De_Diagonale(46288);
    EXPECT_EQ(Numero_Echec([] { Maj_Param_Visu(); }), Numero(Code_Echec::Depassement));
    // The count 328 is stored before it is multiplied; 328 * 100 = 32800 is above 32767, so the
    // failure leaves the bare count here.
    EXPECT_EQ(Grille_Taille, 328);
    Temoins_Intacts_Apres_Grille_Taille();
}

TEST(Maj_Param_Visu, EchecEtapeTroisNeChangeRien) {
    const struct {
        const char* nom;
        void (*boite)();
    } cas[] = {
        {"boite vide de Init_Piece",
         [] {
             // Init_Piece is called for its effect on the global box, which it leaves inverted
             // with corners at 9E+99 and -9E+99; M itself is thrown away.
             Maillage M;
             Init_Piece(M);
         }},
        {"diagonale de 5 millions", [] { Boite_De_Diagonale(5e6); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Valeurs_Temoins();
        c.boite();
        EXPECT_EQ(Numero_Echec([] { Maj_Param_Visu(); }), Numero(Code_Echec::Depassement));
        // Here the count itself does not fit in 16 bits (about 35,000 for the 5 million diagonal),
        // so the failure comes before Grille_Taille is written.
        EXPECT_EQ(Grille_Taille, 500);
        Temoins_Intacts_Apres_Grille_Taille();
    }
}

TEST(Reset_Vue, PremierAppelDonneLaVueDeDemarrage) {
    Valeurs_Temoins();
    // A zero size is what selects the fixed start view. That branch then stores 1000, so the next
    // call takes the fitting branch.
    Grille_Taille = 0;
    Boite_De_Diagonale(1000); // not used by the first branch
    Reset_Vue();
    EXPECT_EQ(Rot_Y, 30);
    EXPECT_EQ(Rot_X, 0);
    EXPECT_EQ(Rot_Z, 45);
    EXPECT_EQ(Echelle, 0.005F);
    EXPECT_EQ(Trans_V, 0);
    EXPECT_EQ(Trans_H, 0);
    EXPECT_EQ(Grille_Pas, 20);
    EXPECT_EQ(Pas_Zoom, 0.0001);
    EXPECT_EQ(Grille_Taille, 1000);
    EXPECT_EQ(Old_X, 3); // left alone
    EXPECT_EQ(Old_Y, 4);
}

TEST(Reset_Vue, EnsuiteAjusteLaVueALaBoite) {
    Valeurs_Temoins();
    Grille_Taille = 0;
    Reset_Vue();
    // Before any load the box is (0, 0, 0) to (0, 0, 0).
    Boite_De_Diagonale(0);
    // Moved off zero so that the check below proves the second call resets it.
    Rot_X = 5;
    Reset_Vue();
    EXPECT_EQ(Rot_Y, 30);
    EXPECT_EQ(Rot_X, 0);
    EXPECT_EQ(Rot_Z, 45);
    EXPECT_EQ(Grille_Taille, 100);
    EXPECT_EQ(Grille_Pas, 2);
    EXPECT_EQ(Echelle, 0.1F);
    EXPECT_EQ(Old_X, 0);
}

TEST(Reset_Vue, UnEchecDeLAjustementPasseAuDelaApresLesRotations) {
    Valeurs_Temoins();
    // Grille_Taille is 500 from the marker values, so this call goes to the fit; the rotations it
    // set beforehand stay set when the fit fails.
    Boite_De_Diagonale(46288);
    EXPECT_EQ(Numero_Echec([] { Reset_Vue(); }), Numero(Code_Echec::Depassement));
    EXPECT_EQ(Rot_Y, 30);
    EXPECT_EQ(Rot_X, 0);
    EXPECT_EQ(Rot_Z, 45);
    EXPECT_EQ(Grille_Taille, 328);
    Temoins_Intacts_Apres_Grille_Taille();
}

// The view "as at start", whatever came before: every value as the window's start-up leaves it.
TEST(Demarre_Vue, DonneLEtatDApresLeDemarrage) {
    // This leaves Grille_Taille at 500, yet the start view is expected and not the 700 that a fit
    // to this box would give: Demarre_Vue must not depend on the size it finds.
    Valeurs_Temoins();
    Alpha = 0.5F;
    Num_Selection = 9;
    Boite_De_Diagonale(1000); // not used by the first Reset_Vue
    Demarre_Vue();
    EXPECT_EQ(PI, 3.141592653589793);
    EXPECT_EQ(Rad_Deg, 57.29577951308232);
    EXPECT_EQ(Vue_Courante, (Etat_Vue{.Rot_X = 0,
                                      .Rot_Y = 30,
                                      .Rot_Z = 45,
                                      .Trans_V = 0,
                                      .Trans_H = 0,
                                      .Old_X = 0,
                                      .Old_Y = 0,
                                      .Echelle = 0.005F,
                                      .Pas_Zoom = 0.0001,
                                      .Grille_Taille = 1000,
                                      .Grille_Pas = 20,
                                      .Alpha = 1,
                                      .Num_Selection = 0}));
}

} // namespace
