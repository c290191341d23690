#pragma once
// Which OpenGL context is current on this thread, whoever made it current: Qt's through GLX or EGL
// for a window, or an offscreen EGL context.

// The native handle of the current context; null when none is.
const void* Contexte_Courant();
