#pragma once
// A weston of the test's own: started with a runtime folder and a socket of its own, waited for
// until it takes connections, stopped and its folder removed at the end.

#include "tests/support/Dossier_Temporaire.h"

#include <string>
#include <sys/types.h>
#include <vector>

class Compositeur {
  public:
    // headless: weston's headless backend (no input devices); imbrique: its X11 backend, a window on
    // the X server of DISPLAY whose pointer weston takes as its own, with every window full screen.
    enum class Genre { Sans_Ecran, Imbrique };

    Compositeur() = default;
    ~Compositeur();
    Compositeur(const Compositeur&) = delete;
    Compositeur& operator=(const Compositeur&) = delete;

    // Starts weston and waits until its socket answers; the empty string then, else why it could not.
    std::string Demarre(Genre genre);
    // Points this process's Wayland clients at it: XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    void Designe() const;
    void Arrete();

  private:
    bool Repond() const;
    std::string Journal() const;

    Dossier_Temporaire dossier_;
    std::string socket_;
    pid_t pid_ = -1;
};
