/*
 * Gives the two shared angle constants their single definition.
 */
#include "Constantes.h"

double PI = 0.0;
double Rad_Deg = 0.0;
