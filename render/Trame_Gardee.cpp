/*
 * Keeps the colours of a drawn frame in a framebuffer object and copies them back to the drawable.
 * Cle_Courante gathers the state a picture depends on into a key; Garde_Rectangle copies from the
 * framebuffer that key names, and Restaure_Trame copies back to the one named in t.cle.
 * Oublie_Trame raises the generation that goes into new keys, so keys taken before it differ from
 * later ones.
 */
#include "render/Trame_Gardee.h"

#include "model/Etat_Vue.h"
#include "render/Surface_GL.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <QOpenGLContext>

Cle_Trame Cle_Courante(const Trame_Gardee& t, const Surface_GL& surface, const bool& grille,
                       const std::int16_t& mode) {
    Cle_Trame c;
    c.vue = Vue_Courante;
    // These fields are zeroed so that a change in them alone does not make two keys differ.
    c.vue.Num_Selection = 0;
    c.vue.Old_X = 0;
    c.vue.Old_Y = 0;
    c.vue.Pas_Zoom = 0;
    c.piece = Cle_De(Piece.Geometrie);
    c.couleur = Piece.Couleur;
    c.grille = grille;
    c.mode = mode;
    c.contexte = QOpenGLContext::currentContext();
    c.surface = &surface;
    const QSize d = surface.Taille_Dessinable();
    c.dessinable = {d.width(), d.height()};
    glGetIntegerv(GL_VIEWPORT, c.viewport.data());
    glGetDoublev(GL_PROJECTION_MATRIX, c.projection.data());
    glGetLightfv(GL_LIGHT0, GL_POSITION, c.lumiere.data());
    std::array<GLfloat, 4> normale{};
    glGetFloatv(GL_CURRENT_NORMAL, normale.data());
    c.normale = Normale_Grille(normale, grille);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c.fond.data());
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &c.tampon_dessin);
    c.generation = t.generation;
    return c;
}

// Without the grid, or with a squared length in [1e-6, 1e6], all normals give one marker, so (0,
// 0, 1) and (0, 2, 0) make equal keys. Outside that range, as for (0, 0, 0), the normal itself
// stays in the key. The caller's fourth component is 0, so the marker's 1 matches no real normal.
std::array<GLfloat, 4> Normale_Grille(const std::array<GLfloat, 4>& normale, bool grille) {
    const double l =
        double{normale[0]} * normale[0] + double{normale[1]} * normale[1] + double{normale[2]} * normale[2];
    if (!grille || (l >= 1e-6 && l <= 1e6)) {
        // A normal has three components: this value is none.
        return {0, 0, 0, 1};
    }
    return normale;
}

bool Trame_Possible() {
    const QOpenGLContext* contexte = QOpenGLContext::currentContext();
    if (contexte == nullptr) {
        return false;
    }
    const QSurfaceFormat f = contexte->format();
    const bool blits = f.majorVersion() >= 3 || contexte->hasExtension("GL_ARB_framebuffer_object");
    if (!blits) {
        return false;
    }
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    GLint echantillons = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &echantillons);
    // Selection and feedback modes produce no pixels to keep, and a copy of a multisampled
    // drawable would hold resolved pixels, not its samples.
    return mode == GL_RENDER && echantillons == 0;
}

namespace {

// Blits between the drawable (framebuffer `dessin`) and the kept picture, the scissor aside.
void Copie(GLint de, GLint vers, int x, int y, int w, int h) {
    GLint lecture = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &lecture);
    const GLboolean ciseaux = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(de));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(vers));
    // The frame is drawn on the back buffer, whichever buffer reads were last pointed at.
    GLint tampon_lu = GL_BACK;
    // The read buffer belongs to the bound framebuffer, so it is queried after binding `de` and
    // put back before the earlier binding returns. The draw binding is left on `vers`, for the
    // caller to deal with.
    glGetIntegerv(GL_READ_BUFFER, &tampon_lu);
    glReadBuffer(de == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glReadBuffer(static_cast<GLenum>(tampon_lu));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(lecture));
    if (ciseaux == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
}

} // namespace

namespace {
void Supprime(Trame_Gardee& t);
} // namespace

// Leaves t.cle and t.valide untouched; on false no objects are kept.
bool Garde_Rectangle(Trame_Gardee& t, const Cle_Trame& cle, int x, int y, int w, int h) {
    if (t.cadre == 0 || t.taille != cle.dessinable) {
        Supprime(t);
        // Errors left by earlier calls are not ours.
        for (int k = 0; k < 32 && glGetError() != GL_NO_ERROR; ++k) {
        }
        // Set before the objects are made, since Supprime deletes them only when this context is
        // current.
        t.contexte = cle.contexte;
        glGenFramebuffers(1, &t.cadre);
        glGenRenderbuffers(1, &t.couleur);
        glBindRenderbuffer(GL_RENDERBUFFER, t.couleur);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, cle.dessinable[0], cle.dessinable[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.cadre);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.couleur);
        const GLenum etat = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(cle.tampon_dessin));
        if (etat != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
            Supprime(t);
            return false;
        }
        t.taille = cle.dessinable;
        // New storage has no defined contents, so the rectangle grows to the whole drawable: a 10
        // x 10 request after a resize to 800 x 600 copies all 800 x 600 pixels.
        x = 0;
        y = 0;
        w = t.taille[0];
        h = t.taille[1];
    }
    Copie(cle.tampon_dessin, static_cast<GLint>(t.cadre), x, y, w, h);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(cle.tampon_dessin));
    return true;
}

// Needs the kept objects and t.cle in place, and leaves the drawable bound for drawing.
void Restaure_Trame(const Trame_Gardee& t) {
    Copie(static_cast<GLint>(t.cadre), t.cle.tampon_dessin, 0, 0, t.taille[0], t.taille[1]);
}

void Oublie_Trame(Trame_Gardee& t) {
    t.valide = false;
    ++t.generation;
}

namespace {

// Framebuffer names belong to one context: under another, the same number could name a different
// object, so the names are then only forgotten. The zeroed `cadre` makes the next Garde_Rectangle
// build anew.
void Supprime(Trame_Gardee& t) {
    if (t.contexte != nullptr && QOpenGLContext::currentContext() == t.contexte) {
        if (t.cadre != 0) {
            glDeleteFramebuffers(1, &t.cadre);
        }
        if (t.couleur != 0) {
            glDeleteRenderbuffers(1, &t.couleur);
        }
    }
    t.cadre = 0;
    t.couleur = 0;
    t.taille = {};
    t.contexte = nullptr;
}

} // namespace

void Libere_Trame(Trame_Gardee& t) {
    Supprime(t);
    Oublie_Trame(t);
}
