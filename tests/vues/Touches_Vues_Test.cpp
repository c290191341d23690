// The keypad's view keys, pressed on the X server's keyboard: with Num Lock on, 1, 3, 7 and 0 give
// the front, right, top and isometric views and Ctrl the opposite sides; with Num Lock off the same
// keys are End, Page Down, Home, the arrows..., and do what those keys do in the window: the arrows
// pan by 1, every key redraws. The digits above the letters, and Home, End, Page Down themselves,
// never turn the view.

#include "tests/vues/Montage_Vues.h"

namespace {

struct Etat {
    float Rot_X, Rot_Y, Rot_Z, Trans_H, Trans_V;
};

Etat Actuel() {
    return {Rot_X, Rot_Y, Rot_Z, Trans_H, Trans_V};
}

// Angles no command gives, so that a view set by a key shows.
constexpr Etat Depart{12, 34, 56, 0, 0};

} // namespace

class Touches_Vues : public Montage_Vues {
  protected:
    // Presses the key and waits until the window has handled it: every key press ends in a frame,
    // Ctrl's own among them.
    bool Appuie(std::uint32_t keysym, bool ctrl) {
        Rot_X = Depart.Rot_X;
        Rot_Y = Depart.Rot_Y;
        Rot_Z = Depart.Rot_Z;
        Trans_H = Trans_V = 0;
        images = 0;
        clavier.Tape(keysym, ctrl);
        const bool vu = QTest::qWaitFor([&] { return images >= (ctrl ? 2 : 1); }, 3000);
        Attend_Calme();
        return vu;
    }
};

TEST_F(Touches_Vues, PaveNumeriqueSelonVerrNum) {
    ASSERT_TRUE(clavier.Valide()) << "the X server has no XTEST extension";
    ASSERT_TRUE(F().Pic().A_Le_Focus());
    const auto vue = [](Vue_Standard v) {
        const Orientation o = Orientation_De(v);
        return Etat{o.Rot_X, o.Rot_Y, o.Rot_Z, 0, 0};
    };
    const auto pan = [](float h, float v) { return Etat{Depart.Rot_X, Depart.Rot_Y, Depart.Rot_Z, h, v}; };
    const Etat rien = Depart;
    struct Cas {
        const char* nom;
        bool verr_num;
        std::uint32_t keysym; // for the keypad, the keysym with Num Lock on: the key is the same
        bool ctrl;
        Etat attendu;
    };
    using namespace Touche_X;
    const Cas cas[] = {
        {"pavé 1", true, Pave(1), false, vue(Vue_Standard::Face)},
        {"Ctrl pavé 1", true, Pave(1), true, vue(Vue_Standard::Arriere)},
        {"pavé 3", true, Pave(3), false, vue(Vue_Standard::Droite)},
        {"Ctrl pavé 3", true, Pave(3), true, vue(Vue_Standard::Gauche)},
        {"pavé 7", true, Pave(7), false, vue(Vue_Standard::Dessus)},
        {"Ctrl pavé 7", true, Pave(7), true, vue(Vue_Standard::Dessous)},
        {"pavé 0", true, Pave(0), false, vue(Vue_Standard::Isometrique)},
        {"pavé 2", true, Pave(2), false, rien},
        {"1 du clavier", true, Chiffre(1), false, rien},
        {"Ctrl 3 du clavier", true, Chiffre(3), true, rien},
        {"7 du clavier", false, Chiffre(7), false, rien},
        {"0 du clavier", false, Chiffre(0), false, rien},
        // Num Lock off: the keypad's keys are End, Page Down, Home, Insert and the arrows.
        {"Fin du pavé", false, Pave(1), false, rien},
        {"Ctrl Fin du pavé", false, Pave(1), true, rien},
        {"Page suivante du pavé", false, Pave(3), false, rien},
        {"Début du pavé", false, Pave(7), false, rien},
        {"Ctrl Début du pavé", false, Pave(7), true, rien},
        {"Inser du pavé", false, Pave(0), false, rien},
        {"flèche bas du pavé", false, Pave(2), false, pan(0, 1)},
        {"flèche haut du pavé", false, Pave(8), false, pan(0, -1)},
        {"flèche gauche du pavé", false, Pave(4), false, pan(-1, 0)},
        {"flèche droite du pavé", false, Pave(6), false, pan(1, 0)},
        {"Ctrl flèche bas du pavé", false, Pave(2), true, pan(0, 1)},
        {"Fin", true, Fin, false, rien},
        {"Début", true, Debut, false, rien},
        {"Page suivante", true, Page_Suivante, false, rien},
        {"flèche bas", true, Bas, false, pan(0, 1)},
    };
    for (const Cas& c : cas) {
        ASSERT_NE(clavier.Code(c.keysym), 0) << c.nom;
        clavier.Fixe_Verr_Num(c.verr_num);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clavier.Verr_Num() == c.verr_num; })) << c.nom;
        Attend_Calme();
        ASSERT_TRUE(Appuie(c.keysym, c.ctrl)) << c.nom << ": no frame";
        const Etat e = Actuel();
        EXPECT_EQ(e.Rot_X, c.attendu.Rot_X) << c.nom;
        EXPECT_EQ(e.Rot_Y, c.attendu.Rot_Y) << c.nom;
        EXPECT_EQ(e.Rot_Z, c.attendu.Rot_Z) << c.nom;
        EXPECT_EQ(e.Trans_H, c.attendu.Trans_H) << c.nom;
        EXPECT_EQ(e.Trans_V, c.attendu.Trans_V) << c.nom;
    }
    clavier.Fixe_Verr_Num(false);
}
