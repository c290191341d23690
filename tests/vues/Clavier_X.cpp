/*
 * Sends key presses through XTEST and reads back the server's modifier state. The constructor
 * copies the keymap into a flat keysym table, and Code() searches it to turn a keysym into the
 * keycode that Tape() sends. Num Lock's modifier bit is looked up with the same table, so the
 * table has to be filled first.
 */
#include "tests/vues/Clavier_X.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace {

template <class T> using Reponse = std::unique_ptr<T, decltype(&std::free)>;

// XCB replies are malloc'ed and belong to the caller; a failed request gives null, which the
// callers test.
template <class T> Reponse<T> Prend(T* r) {
    return Reponse<T>(r, &std::free);
}

} // namespace

Clavier_X::Clavier_X() : x_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(x_) != 0) {
        return;
    }
    // The setup data belongs to the connection and must not be freed.
    const xcb_setup_t* setup = xcb_get_setup(x_);
    racine_ = xcb_setup_roots_iterator(setup).data->root;
    const auto version = Prend(xcb_test_get_version_reply(x_, xcb_test_get_version(x_, 2, 1), nullptr));
    if (!version) {
        return;
    }
    premier_ = setup->min_keycode;
    const int nombre = setup->max_keycode - setup->min_keycode + 1;
    const auto carte = Prend(xcb_get_keyboard_mapping_reply(
        x_, xcb_get_keyboard_mapping(x_, premier_, static_cast<std::uint8_t>(nombre)), nullptr));
    if (!carte) {
        return;
    }
    par_code_ = carte->keysyms_per_keycode;
    const xcb_keysym_t* k = xcb_get_keyboard_mapping_keysyms(carte.get());
    keysyms_.assign(k, k + xcb_get_keyboard_mapping_keysyms_length(carte.get()));

    // Num Lock's modifier bit: the one whose keys include Num_Lock's.
    const auto modificateurs =
        Prend(xcb_get_modifier_mapping_reply(x_, xcb_get_modifier_mapping(x_), nullptr));
    const xcb_keycode_t verr = Code(Touche_X::Verr_Num);
    if (modificateurs && verr != 0) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modificateurs.get());
        for (int m = 0; m < 8; ++m) {
            for (int j = 0; j < modificateurs->keycodes_per_modifier; ++j) {
                if (codes[m * modificateurs->keycodes_per_modifier + j] == verr) {
                    // Row m of the mapping is modifier bit m: a key found in row 4 gives the mask
                    // 16.
                    masque_verr_num_ = static_cast<std::uint16_t>(1U << m);
                }
            }
        }
    }
    // Every early return above leaves this false, as does a keymap without a Num Lock modifier.
    valide_ = masque_verr_num_ != 0;
}

Clavier_X::~Clavier_X() {
    xcb_disconnect(x_);
}

xcb_keycode_t Clavier_X::Code(std::uint32_t keysym) const {
    // Each keycode owns par_code_ consecutive entries: with a first keycode of 8 and 7 entries
    // each, index 15 gives 8 + 15 / 7 = 10. An unfilled table gives 0 and never divides.
    for (std::size_t i = 0; par_code_ > 0 && i < keysyms_.size(); ++i) {
        if (keysyms_[i] == keysym) {
            return static_cast<xcb_keycode_t>(premier_ + i / static_cast<std::size_t>(par_code_));
        }
    }
    return 0;
}

void Clavier_X::Envoie(std::uint8_t type, xcb_keycode_t code) {
    xcb_test_fake_input(x_, type, code, XCB_CURRENT_TIME, racine_, 0, 0, 0);
}

void Clavier_X::Tape(std::uint32_t keysym, bool ctrl) {
    const xcb_keycode_t code = Code(keysym);
    const xcb_keycode_t controle = Code(Touche_X::Ctrl);
    if (ctrl) {
        Envoie(XCB_KEY_PRESS, controle);
    }
    Envoie(XCB_KEY_PRESS, code);
    Envoie(XCB_KEY_RELEASE, code);
    if (ctrl) {
        Envoie(XCB_KEY_RELEASE, controle);
    }
    // Requests wait in XCB's buffer until flushed.
    xcb_flush(x_);
}

bool Clavier_X::Verr_Num() const {
    const auto etat = Prend(xcb_query_pointer_reply(x_, xcb_query_pointer(x_, racine_), nullptr));
    return etat && (etat->mask & masque_verr_num_) != 0;
}

void Clavier_X::Fixe_Verr_Num(bool allume) {
    // The key toggles, so it is pressed only when the state differs.
    if (Verr_Num() != allume) {
        Tape(Touche_X::Verr_Num);
    }
}
