#pragma once
// What the view needs of the platform's OpenGL, tried on a context of its own: a desktop OpenGL
// context of the compatibility profile (or older than 3.2, before profiles), made current, whose
// selection mode records a named point. Needs a QGuiApplication.

#include <string>

// The first need the platform does not meet, in a few words; empty when it meets them all.
std::string Besoin_GL_Manquant();
