#pragma once
// The picture of the last frame drawn in the view, kept in a colour buffer of the view's context,
// with everything that frame read: a repaint whose view is unchanged presents it again, and a
// pointer move that changes only the selected facet redraws the few pixels of the two facets whose
// colour changes over it (see Dessine_Scene).

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/Etendue_Piece.h"
#include "render/Plateforme_GL.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdint>
#include <vector>

class Surface_GL;

// Everything a frame reads but the selected facet: two frames of equal keys draw the same pixels
// except where the selected facet's colour differs. A value that some day changes the picture goes
// here (a view value in Etat_Vue is already in).
struct Cle_Trame {
    Etat_Vue vue; // the fields that do not draw (selection, drag origin, zoom step) set to 0
    Cle_Piece piece;
    Couleur couleur;
    bool grille = false;
    std::int16_t mode = 0;
    Contexte_GL contexte = nullptr;
    const Surface_GL* surface = nullptr;
    std::array<int, 2> dessinable{};       // drawable size, device pixels
    std::array<GLint, 4> viewport{};       // as GL holds it
    std::array<GLdouble, 16> projection{}; // as GL holds it
    std::array<GLfloat, 4> lumiere{};      // light 0's position, eye coordinates
    // The normal current at the start, when it can change how the grid is lit (see Normale_Grille).
    std::array<GLfloat, 4> normale{};
    std::array<GLfloat, 4> fond{}; // the clear colour
    GLint tampon_dessin = 0;       // the framebuffer drawn into
    std::uint64_t generation = 0;  // Oublie_Trame's count
    // Exact comparison: a NaN anywhere never matches, and the frame is drawn whole.
    friend bool operator==(const Cle_Trame&, const Cle_Trame&) = default;
};

// How the last frame was made: drawn whole, drawn again where the selection changed over the kept
// picture, or the kept picture presented as it is.
enum class Facon_Trame { Entiere, Selection, Presentee };

// The kept picture: a colour buffer of the drawable's size in the context it was made in.
struct Trame_Gardee {
    Contexte_GL contexte = nullptr; // that the buffers were made in
    GLuint cadre = 0;               // framebuffer object
    GLuint couleur = 0;             // its colour renderbuffer
    std::array<int, 2> taille{};
    bool valide = false; // holds the frame drawn for `cle` with `selection`
    Cle_Trame cle;
    std::int32_t selection = 0;
    // What the frame left current, set again when the kept picture stands for a frame.
    // Whether the frame set them at all: the mesh drew a facet, the grid set its colour.
    std::array<GLfloat, 4> normale_fin{};
    std::array<GLfloat, 4> couleur_fin{};
    bool fixe_normale = false;
    bool fixe_couleur = false;
    // The depth the frame left, read before its swap (after which a drawable's depth is undefined),
    // as GL_UNSIGNED_INT, rows bottom first; a frame drawn again over a rectangle leaves it as it is.
    std::vector<std::uint32_t> profondeur;
    bool profondeur_lue = false;
    std::uint64_t generation = 0;
    Facon_Trame derniere = Facon_Trame::Entiere;
};

// The key of a frame about to be drawn now, in the current context, on `surface`.
Cle_Trame Cle_Courante(const Trame_Gardee& t, const Surface_GL& surface, const bool& grille,
                       const std::int16_t& mode);

// The grid is lit by the normal current when the frame starts: white for every normal that
// normalises to a unit vector in 32-bit floats, since light 0's ambient part alone saturates it.
// Such a normal, or any when no grid is drawn, counts as one value that is no normal; others (zero, tiny,
// huge, not finite) count as themselves.
std::array<GLfloat, 4> Normale_Grille(const std::array<GLfloat, 4>& normale, bool grille);

// Whether the current context can keep a picture: framebuffer objects and blits, a single-sampled
// drawable, the render mode.
bool Trame_Possible();

// Copies the rectangle (x, y, w, h) of the drawable's back buffer into the kept picture, made (or
// made again at a new size) first for a whole copy. False when the buffer cannot be made.
bool Garde_Rectangle(Trame_Gardee& t, const Cle_Trame& cle, int x, int y, int w, int h);
// Copies the whole kept picture into the drawable's back buffer.
void Restaure_Trame(const Trame_Gardee& t);

// The next frame is drawn whole.
void Oublie_Trame(Trame_Gardee& t);
// Deletes the buffers while their context is current; forgets them otherwise (they go with it).
void Libere_Trame(Trame_Gardee& t);
