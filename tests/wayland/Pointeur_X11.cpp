/*
 * Finds weston's window among the root window's direct children by its WM_CLASS, then warps the X
 * pointer to points given in that window's pixels. The search runs once, in the constructor;
 * fenetre_ stays 0 when it fails, and Place needs it set, since a warp without a destination
 * window moves relative to the current position.
 */
#include "tests/wayland/Pointeur_X11.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The class weston's X11 backend gives its output windows.
constexpr std::string_view Classe_Weston = "Weston Compositor";

bool Classe_Contient(xcb_connection_t* c, xcb_window_t fenetre, std::string_view classe) {
    const auto cookie = xcb_get_property(c, 0, fenetre, XCB_ATOM_WM_CLASS, XCB_ATOM_ANY, 0, 256);
    xcb_get_property_reply_t* reponse = xcb_get_property_reply(c, cookie, nullptr);
    if (reponse == nullptr) {
        return false;
    }
    const auto longueur = static_cast<std::size_t>(xcb_get_property_value_length(reponse));
    // WM_CLASS holds NUL-separated strings, so the length comes from the reply. The view points
    // into the reply, which is freed only after the search.
    const std::string_view valeur(static_cast<const char*>(xcb_get_property_value(reponse)), longueur);
    const bool oui = valeur.find(classe) != std::string_view::npos;
    std::free(reponse);
    return oui;
}

} // namespace

Pointeur_X11::Pointeur_X11() {
    connexion_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connexion_) != 0) {
        return;
    }
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data;
    xcb_query_tree_reply_t* arbre =
        xcb_query_tree_reply(connexion_, xcb_query_tree(connexion_, ecran->root), nullptr);
    if (arbre == nullptr) {
        return;
    }
    const xcb_window_t* enfants = xcb_query_tree_children(arbre);
    for (int i = 0; i < xcb_query_tree_children_length(arbre); ++i) {
        // Children come bottom to top in stacking order and the loop goes on after a match, so the
        // topmost match is kept.
        if (Classe_Contient(connexion_, enfants[i], Classe_Weston)) {
            fenetre_ = enfants[i];
        }
    }
    std::free(arbre);
}

Pointeur_X11::~Pointeur_X11() {
    xcb_disconnect(connexion_);
}

void Pointeur_X11::Place(QPoint position) {
    xcb_warp_pointer(connexion_, XCB_NONE, fenetre_, 0, 0, 0, 0, static_cast<std::int16_t>(position.x()),
                     static_cast<std::int16_t>(position.y()));
    // xcb queues requests; without the flush the warp could stay in the client's buffer.
    xcb_flush(connexion_);
}
