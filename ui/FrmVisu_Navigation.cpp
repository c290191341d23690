// View navigation: the drags over the view, the arrow keys, the double-click reset, the top view.

#include "ui/FrmVisu.h"

#include "geometry/Nombres.h"
#include "model/Etat_Vue.h"
#include "ui/Garde_Echec.h"

#include <cmath>

void FrmVisu::Pic_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    Execute_Garde([&] {
        const float dx = std::fabs(Old_X - X);
        const float dy = std::fabs(Old_Y - Y);
        if (Button == 1 && Shift == 0) {
            // Pan by one grid step along the axis the pointer moved more on.
            if (dx > dy) {
                Trans_H =
                    Vers_Simple(X > Old_X ? double(Trans_H) + Grille_Pas : double(Trans_H) - Grille_Pas);
            } else {
                Trans_V =
                    Vers_Simple(Y > Old_Y ? double(Trans_V) - Grille_Pas : double(Trans_V) + Grille_Pas);
            }
        }
        if (Button == 2 && Shift == 0) {
            Echelle = Vers_Simple(Y < Old_Y ? double(Echelle) - Pas_Zoom : double(Echelle) + Pas_Zoom);
            if (Echelle < 0) {
                Echelle = 0.0001F;
            }
        }
        if (Button == 1 && Shift == 1) {
            // The angle step grows with the pointer's position, not with the distance moved.
            if (dx > dy) {
                const double c = X * 0.005;
                Rot_X = Vers_Simple(X > Old_X ? double(Rot_X) - c : double(Rot_X) + c);
            } else {
                const double c = Y * 0.005;
                Rot_Y = Vers_Simple(Y > Old_Y ? double(Rot_Y) - c : double(Rot_Y) + c);
            }
        }
        if (Button == 2 && Shift == 1) {
            const double c = X * 0.005;
            Rot_Z = Vers_Simple(X > Old_X ? double(Rot_Z) - c : double(Rot_Z) + c);
        }
        if (Button > 0) {
            Old_X = X;
            Old_Y = Y;
        }
        if (Button == 0 && Shift == 0) {
            Selection_on_MouseMove(X, Y);
        }
        Pic_Paint();
    });
}

void FrmVisu::Form_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
    Execute_Garde([&] {
        if (KeyCode == 40) {
            Trans_V = Vers_Simple(double(Trans_V) + 1);
        }
        if (KeyCode == 38) {
            Trans_V = Vers_Simple(double(Trans_V) - 1);
        }
        if (KeyCode == 39) {
            Trans_H = Vers_Simple(double(Trans_H) + 1);
        }
        if (KeyCode == 37) {
            Trans_H = Vers_Simple(double(Trans_H) - 1);
        }
        Pic_Paint();
    });
}

void FrmVisu::Pic_DblClick() {
    // The reset view shows at the next redraw request. A fit that fails (a box too large, or a load
    // that read no vertex) puts the previous view back and shows the failure box.
    Execute_Garde([&] { Reset_Vue(); });
}

void FrmVisu::mnuVueTop_Click() {
    Execute_Garde([&] {
        Rot_Y = 90;
        Rot_X = 0;
        Rot_Z = 0;
        Trans_V = 0;
        Trans_H = 0;
        Pic_Paint();
    });
}
