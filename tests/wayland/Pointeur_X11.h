#pragma once
// The pointer of the X server that a nested weston takes its input from: moved by the server
// itself (a pointer warp), so that weston sees real motion over its window and passes it on to the
// Wayland client under it.

#include <QPoint>

#include <memory>

struct xcb_connection_t;

class Pointeur_X11 {
  public:
    // Opens the X server of DISPLAY and finds weston's window on it.
    Pointeur_X11();
    ~Pointeur_X11();
    Pointeur_X11(const Pointeur_X11&) = delete;
    Pointeur_X11& operator=(const Pointeur_X11&) = delete;

    // Whether the server and weston's window were found.
    bool Pret() const { return fenetre_ != 0; }
    // Puts the pointer at `position` of weston's output (its window's pixels, from the top left).
    void Place(QPoint position);

  private:
    xcb_connection_t* connexion_ = nullptr;
    unsigned fenetre_ = 0;
};
