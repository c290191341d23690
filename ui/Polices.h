#pragma once
// The window's fonts, sized in pixels to the designed layout: the window's own font (MS Sans Serif
// 8 pt), the light boxes' "MS Serif" 6 pt (Liberation Serif) and the labels' "Tahoma" 6.75 pt.
// The faces come from Debian's fonts-wine and fonts-liberation2; a missing file falls back to a
// face of the same kind.
//
// MS Sans Serif is a bitmap face: on a screen with more device pixels than logical ones it is drawn
// at its own small pixel size with wide gaps between the letters. There the window's font is the
// scalable Tahoma at the same logical size, narrowed to 94 % so that every designed text keeps
// within its control ("Fil de fer" is the tightest: 65 pixels, indicator included).

#include <QFont>

struct Polices_Fenetre {
    QFont Fenetre;
    QFont Lumiere;
    QFont Etiquette;
};

// The three fonts for a screen of `rapport` device pixels per logical pixel: the bitmap face for
// the window up to 1, the scalable one above. The font files are loaded once per process.
const Polices_Fenetre& Polices(double rapport);
