#pragma once
// The X server's own keyboard, driven through its XTEST extension: key presses that go through the
// server's keymap and Num Lock state and reach Qt as a user's keys do.

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

// X keysyms of the keys the suites press.
namespace Touche_X {
inline constexpr std::uint32_t Verr_Num = 0xff7f; // Num_Lock
inline constexpr std::uint32_t Ctrl = 0xffe3;     // Control_L
inline constexpr std::uint32_t Echap = 0xff1b;    // Escape
inline constexpr std::uint32_t F11 = 0xffc8;
inline constexpr std::uint32_t Debut = 0xff50; // Home
inline constexpr std::uint32_t Fin = 0xff57;   // End
inline constexpr std::uint32_t Page_Suivante = 0xff56;
inline constexpr std::uint32_t Bas = 0xff54; // Down
// The keypad's digits as Num Lock on gives them (the same keys give KP_End, KP_Down... with it off).
inline constexpr std::uint32_t Pave(int chiffre) {
    return 0xffb0 + static_cast<std::uint32_t>(chiffre);
}
// The digits above the letters.
inline constexpr std::uint32_t Chiffre(int chiffre) {
    return 0x30 + static_cast<std::uint32_t>(chiffre);
}
} // namespace Touche_X

class Clavier_X {
  public:
    // Its own connection to the server of DISPLAY; Valide() tells whether XTEST is there.
    Clavier_X();
    ~Clavier_X();
    Clavier_X(const Clavier_X&) = delete;
    Clavier_X& operator=(const Clavier_X&) = delete;

    bool Valide() const { return valide_; }
    // The key of the keymap that gives `keysym` (0 when none does).
    xcb_keycode_t Code(std::uint32_t keysym) const;
    // Presses and releases the key of `keysym`, with Control held when `ctrl`.
    void Tape(std::uint32_t keysym, bool ctrl = false);
    // Whether Num Lock is on, as the server's modifier state says.
    bool Verr_Num() const;
    // Num Lock on or off, by its key.
    void Fixe_Verr_Num(bool allume);

  private:
    void Envoie(std::uint8_t type, xcb_keycode_t code);

    xcb_connection_t* x_ = nullptr;
    xcb_window_t racine_ = 0;
    bool valide_ = false;
    xcb_keycode_t premier_ = 0;
    int par_code_ = 0;
    std::vector<std::uint32_t> keysyms_;
    std::uint16_t masque_verr_num_ = 0;
};
