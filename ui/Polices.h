#pragma once
// The window's fonts, sized in pixels to the designed layout: the window's own font (MS Sans Serif
// 8 pt), the light boxes' "MS Serif" 6 pt (Liberation Serif) and the labels' "Tahoma" 6.75 pt.
// The faces come from Debian's fonts-wine and fonts-liberation2; a missing file falls back to a
// face of the same kind.

#include <QFont>

struct Polices_Fenetre {
    QFont Fenetre;
    QFont Lumiere;
    QFont Etiquette;
};

// Loads the font files once per process and gives the three fonts.
const Polices_Fenetre& Polices();
