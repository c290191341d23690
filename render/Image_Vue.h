#pragma once
// A picture of what the view shows: the frame drawn once more and its back buffer read just before
// it is swapped, at the drawable's size in device pixels.

#include <QImage>

#include <functional>

class Surface_GL;

// Runs `dessine` (one redraw of the view whose surface is `surface`) and gives the frame it
// swapped, opaque RGB, top row first; a null image when no frame was swapped (no context, or the
// surface not exposed).
QImage Image_Vue(Surface_GL& surface, const std::function<void()>& dessine);
