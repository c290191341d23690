#pragma once
// The view's projection: the perspective the view starts with, or, when the user chooses it, a
// parallel projection of the same scale at the look-at point, so that switching between them leaves
// what lies in the plane through the look-at point, facing the camera, where and as large as it was.

// Each view holds its choice (Vue_GL); perspective unless the user chose the other.
enum class Projection { Perspective, Orthographique };

// The camera's distance from the look-at point, the perspective's field of view and its depth range.
inline constexpr double Distance_Camera = 20;
inline constexpr double Champ_Vertical = 35; // degrees
inline constexpr double Plan_Proche = 1;
inline constexpr double Plan_Lointain = 100;

// Half the height that the perspective shows in the plane through the look-at point:
// Distance_Camera x tan(Champ_Vertical / 2), in the units of the camera's space.
double Demi_Hauteur_Parallele();

// Multiplies the current matrix by the projection for the aspect ratio `aspect` (width / height):
// gluPerspective(35, aspect, 1, 100), or glOrtho over the same depth range, Demi_Hauteur_Parallele()
// high on each side of the axis and `aspect` times that wide.
void Multiplie_Projection(Projection projection, double aspect);

// Selects the projection matrix and sets it to the projection for a view of W x H pixels; a view of
// no height has no aspect ratio and is drawn as a square one.
void Charge_Projection(Projection projection, double W, double H);
