#pragma once
// The viewer's application, on the window system it can draw on. On Wayland the view needs of the
// native OpenGL what Besoin_GL_Manquant tries, in the application itself; where that is missing and
// an X server is at hand (XWayland, given by DISPLAY), the application is made again on it and the
// reason goes in one line on standard error. Elsewhere nothing is tried and nothing changes.

#include <QApplication>

#include <memory>

// Null, after its line on standard error, when the view could draw nowhere: Wayland lacks what it
// needs and there is no X server to start on.
std::unique_ptr<QApplication> Cree_Application(int& argc, char** argv);
