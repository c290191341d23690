#pragma once
// The viewer's start: its identity for the desktop, then its window started and given the file of
// the command line.

#include <string>

class FrmVisu;

// Large blocks (a mesh's arrays, a frame's vertex buffers) go back to the system when they are
// freed. By default glibc raises its threshold for mapping blocks apart after the first large one
// is freed and then keeps such blocks in its heap, so that the resident memory stays near its
// highest after a large mesh is replaced by a small one. Called first thing, before any large
// allocation.
void Regle_Memoire();

// The application's name and version, and its desktop entry's id "nubrik": desktops match the
// window with the installed entry, and so show its icon and name.
void Identifie_Application();

// The common dialogs (file open, colour, message boxes) speak the window's language: Qt's own
// French texts, from Debian's Qt translations. Without them the dialogs stay in English.
void Traduit_Dialogues();

// Loads, shows and activates the window. A non-empty `fichier` is then opened through the open
// command's path, as if its dialog had yielded it, once the event loop runs: after the start-up,
// with the window shown, so that the reader's box has a window to stand over.
void Demarre_Visionneuse(FrmVisu& fenetre, const std::string& fichier);
