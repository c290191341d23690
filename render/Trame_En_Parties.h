#pragma once
// The offscreen frame drawn in parts side by side. The software renderer transforms, clips and sets
// up every primitive on the thread that sends it, and that, not filling pixels, is what a frame of a
// large mesh costs: consecutive parts of what the frame sends, each sent by a thread of its own into
// a context of its own over the same buffers, take that time in parallel.
//
// Merging gives the whole frame's pixels exactly. Under the depth test GL_LEQUAL a fragment passes
// when it is no farther than every one before it at its pixel, so the pixel ends with the last of
// its nearest fragments, whatever came before them: of the parts' pixels the nearest wins, and of
// equally near ones the later part's. That holds where a fragment replaces what it covers whatever
// lies under it: opaque drawing (alpha 1, with which blending leaves the fragment's colour, alpha 1
// included) over a depth buffer of unsigned normalised values, which read back as they are held.

#include "model/Maillage.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Dessin_Tableaux.h"

#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <vector>

// How many parts a frame of M, as Dessine_Piece_Tableaux draws it in `mode`, is worth drawing in on
// this many processors: 0 when it is too small to be worth drawing other than whole, or its parts
// could not be merged exactly (the part not opaque).
int Parties_Utiles(const Maillage& M, const std::int16_t& mode, unsigned processeurs);

// Whether the depth buffer of the current context holds 32-bit unsigned normalised values.
bool Profondeur_Normalisee();

class Trame_En_Parties {
  public:
    // Starts `parties - 1` threads, each making a context of principal's size that shares its
    // objects, then waiting for its part of the frame.
    Trame_En_Parties(const Contexte_Hors_Ecran& principal, int parties);
    // Tells the threads that did not draw to stop, and waits for them: their contexts are gone.
    ~Trame_En_Parties();
    Trame_En_Parties(const Trame_En_Parties&) = delete;
    Trame_En_Parties& operator=(const Trame_En_Parties&) = delete;

    // With the principal context current on this thread, `etat` having given it its state and
    // `tableaux` built in it and drawable whole (Longueur_Envoi > 0): draws the frame (the grid when
    // `grille`, then M from `tableaux` in `mode`) in consecutive parts of what it sends, the first
    // here, each other one on its thread after `etat` has given its context the same state; and
    // gives the merged colour buffer, RGBA rows bottom first. Throws Echec_Contexte when a part's
    // context could not be had. Once only.
    std::vector<std::uint8_t> Dessine(const std::function<void()>& etat, const bool& grille,
                                      const Tableaux_Piece& tableaux, const Maillage& M,
                                      const std::int16_t& mode);

  private:
    struct Travail;
    struct Partie;
    void Arrete() noexcept;

    const Contexte_Hors_Ecran& principal_;
    std::vector<Partie> parties_;
    std::vector<std::thread> fils_;
    std::promise<const Travail*> travail_;
    bool donne_ = false;
};
