/*
 * Draws one frame as a fixed chain of steps, with the mesh and the presentation passed in as
 * callbacks. Place_Vue starts from the identity, so nothing of the previous frame's view carries
 * over, and both functions act on whichever matrix mode is current.
 */
#include "render/Trame.h"

#include "geometry/Nombres.h"
#include "model/Etat_Vue.h"
#include "render/Envoi_Sommets.h"
#include "render/Sans_Echec.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace {

void Dessine_Grille() {
    const double p = Grille_Pas;
    double r = 0;
    // When the division fails r stays 0, and each loop below runs once, adding a line of no
    // length.
    Sans_Echec([&] { r = Divise(Grille_Taille, Grille_Pas); });
    std::vector<GLfloat> sommets;
    const auto ajoute = [&](double x, double y) {
        sommets.insert(sommets.end(), {static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0});
    };
    // Lines lie 10 * p apart: with r = 20, i takes -20, -10, 0, 10 and 20, five lines each way.
    for (double i = -r; i <= r; i += 10) {
        ajoute(p * i, -p * r);
        ajoute(p * i, p * r);
    }
    for (double i = -r; i <= r; i += 10) {
        ajoute(-p * r, p * i);
        ajoute(p * r, p * i);
    }
    glColor3d(1, 1, 1);
    const Envoi_Sommets envoi;
    envoi.Sommets(GL_LINES, sommets.data(), static_cast<GLsizei>(sommets.size() / 3));
}

} // namespace

void Place_Vue() {
    Sans_Echec([] { glLoadIdentity(); });
    Sans_Echec([] { gluLookAt(20, 0, 0, 0, 0, 0, 0, 0, 20); });
    Sans_Echec([] { glRotatef(Rot_Y, 0, 1, 0); });
    Sans_Echec([] { glRotatef(Rot_X, 1, 0, 0); });
    Sans_Echec([] { glRotatef(Rot_Z, 0, 0, 1); });
    Sans_Echec([] {
        // Vertices are scaled before this translation, so the pan carries the scale itself:
        // Echelle * (v + Trans) is a pan in model units.
        const float h = Vers_Simple(double{Trans_H} * Echelle);
        const float v = Vers_Simple(double{Trans_V} * Echelle);
        glTranslatef(h, h, v);
    });
    Sans_Echec([] { glScalef(Echelle, Echelle, Echelle); });
}

void Dessine_Trame(const bool& grille, const std::function<void()>& piece,
                   const std::function<void()>& presente) {
    Sans_Echec([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    Place_Vue();
    if (grille) {
        Sans_Echec(Dessine_Grille);
    }
    Sans_Echec([] { glPushMatrix(); });
    Sans_Echec(piece);
    Sans_Echec([] { glPopMatrix(); });
    Sans_Echec(presente);
    Sans_Echec([] { glLoadIdentity(); });
}
