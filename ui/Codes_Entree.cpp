/*
 * Maps Qt's keys, mouse buttons and modifiers to small integers, by ranges and a table for keys
 * and by summed flags for the rest.
 */
#include "ui/Codes_Entree.h"

#include <array>
#include <utility>

namespace {

// Return and the keypad's Enter share code 13, so a handler cannot tell them apart.
constexpr std::array<std::pair<int, std::int16_t>, 19> Codes = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
}};

} // namespace

std::int16_t Code_Touche(int touche_qt) {
    if ((touche_qt >= Qt::Key_A && touche_qt <= Qt::Key_Z) ||
        (touche_qt >= Qt::Key_0 && touche_qt <= Qt::Key_9)) {
        // Qt numbers these keys by their ASCII code, so the value passes unchanged: Key_A is 65,
        // with or without Shift.
        return static_cast<std::int16_t>(touche_qt);
    }
    if (touche_qt >= Qt::Key_F1 && touche_qt <= Qt::Key_F12) {
        // F1 gives 112, F5 gives 116 and F12 gives 123.
        return static_cast<std::int16_t>(112 + (touche_qt - Qt::Key_F1));
    }
    for (const auto& [qt, code] : Codes) {
        if (qt == touche_qt) {
            return code;
        }
    }
    return 0;
}

std::int16_t Bouton_Souris(Qt::MouseButtons boutons) {
    // Each button adds a different power of two, so sums stay unambiguous: left and middle
    // together give 5.
    std::int16_t bouton = 0;
    bouton += boutons.testFlag(Qt::LeftButton) ? 1 : 0;
    bouton += boutons.testFlag(Qt::RightButton) ? 2 : 0;
    bouton += boutons.testFlag(Qt::MiddleButton) ? 4 : 0;
    return bouton;
}

std::int16_t Shift_Touche(Qt::KeyboardModifiers modificateurs) {
    // Shift with Ctrl gives 3; other modifiers, such as Meta, add nothing.
    std::int16_t shift = 0;
    shift += modificateurs.testFlag(Qt::ShiftModifier) ? 1 : 0;
    shift += modificateurs.testFlag(Qt::ControlModifier) ? 2 : 0;
    shift += modificateurs.testFlag(Qt::AltModifier) ? 4 : 0;
    return shift;
}
