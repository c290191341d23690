#pragma once
// The standard views: the angles that show the part from each side and from the isometric corner,
// for the window's view commands and for pictures drawn without a window.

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

// The view state's angles become those of `vue`; the pan and the scale stay, so that the point of
// the part at the centre of the view stays there.
void Oriente_Vue(Vue_Standard vue);
