/*
 * Replaces GL's projection matrix with a perspective or parallel one, resetting it first because
 * glOrtho and gluPerspective multiply the current matrix.
 */
#include "render/Projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

double Demi_Hauteur_Parallele() {
    // std::tan takes radians: 20 x tan(17.5 degrees) gives about 6.31.
    return Distance_Camera * std::tan(Champ_Vertical / 2 * std::numbers::pi / 180);
}

void Multiplie_Projection(Projection projection, double aspect) {
    if (projection == Projection::Orthographique) {
        const double h = Demi_Hauteur_Parallele();
        glOrtho(-h * aspect, h * aspect, -h, h, Plan_Proche, Plan_Lointain);
    } else {
        gluPerspective(Champ_Vertical, aspect, Plan_Proche, Plan_Lointain);
    }
}

void Charge_Projection(Projection projection, double W, double H) {
    // Stays selected on return; callers reselect GL_MODELVIEW before touching model transforms.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Multiplie_Projection(projection, H != 0 ? W / H : 1.0);
}
