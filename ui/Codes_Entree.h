#pragma once
// Qt's input as the handlers number it: key codes of the platform (37 to 40 for the arrows, letters
// and digits by their capital ASCII code), mouse buttons left 1 + right 2 + middle 4, modifier
// keys Shift 1 + Ctrl 2 + Alt 4.

#include <QFlags>
#include <Qt>

#include <cstdint>

// 0 for a key without a code of its own.
std::int16_t Code_Touche(int touche_qt);
std::int16_t Bouton_Souris(Qt::MouseButtons boutons);
std::int16_t Shift_Touche(Qt::KeyboardModifiers modificateurs);
