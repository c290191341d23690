#pragma once
// The "&Affichage" menu's view commands after "Vue Dessus": the standard views from each side and
// the isometric one, on the numeric keypad too; the parallel projection, kept from one run to the
// next; full screen (F11, Escape leaves it).

class FrmVisu;
class QKeyEvent;

// The angles of one standard view in degrees, as the frame applies them (Rot_Y, then Rot_X, then
// Rot_Z in the frame; the camera looks along its -x with z up and y to the right).
struct Orientation {
    float Rot_X, Rot_Y, Rot_Z;
};

enum class Vue_Standard { Dessus, Dessous, Face, Arriere, Gauche, Droite, Isometrique };

// Which side of the part faces the camera, and how it stands (z up but from above and below):
// Dessus +z (y to the right, -x up, as "Vue Dessus" sets it), Dessous -z (y to the right, +x up),
// Face -y, Arriere +y, Gauche -x, Droite +x (each with z up), Isometrique the corner (+x, -y, +z)
// with x + y to the right, as the view reset but seen along the cube's diagonal.
Orientation Orientation_De(Vue_Standard vue);

// The setting under which the parallel projection is kept.
inline constexpr const char* Cle_Projection_Orthographique = "Affichage/Projection_Orthographique";

// Adds the commands to the window's "&Affichage" menu after its own items and a separator, with
// their keys, and gives the view the projection of the last run. Called once, from the window's
// construction.
void Ajoute_Menu_Vues(FrmVisu& fenetre);

// A key press of the window: a view key of the numeric keypad (Num Lock on: 1 front, 3 right,
// 7 top, 0 isometric; with Ctrl 1 back, 3 left, 7 bottom) sets that view's angles, unless a text box
// has the focus. Qt tells the keypad's keys by their keypad modifier; with Num Lock off they come as
// End, Page Down, Home, Insert..., which set no view. The window's key handler, which redraws, runs
// next. Gives whether a view was set.
bool Touche_Vue_Standard(const QKeyEvent& touche);
