#pragma once
// The "&Affichage" menu's view commands after "Vue Dessus": the standard views from each side and
// the isometric one, on the numeric keypad too; the parallel projection, kept from one run to the
// next; full screen (F11, Escape leaves it).

#include "model/Vues_Standard.h"

class FrmVisu;
class QKeyEvent;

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
