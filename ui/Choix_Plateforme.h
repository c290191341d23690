#pragma once
// The window system the viewer runs on, chosen before its application is made. On Wayland the view
// needs of the native OpenGL what Besoin_GL_Manquant tries; where that is missing and an X server is
// at hand (XWayland, given by DISPLAY), the viewer starts on it instead and says why in one line
// on standard error. Elsewhere nothing is tried and nothing changes.

// Returns false, after its line on standard error, when the view could draw nowhere: Wayland lacks
// what it needs and there is no X server to start on.
bool Choisit_Plateforme(int& argc, char** argv);
