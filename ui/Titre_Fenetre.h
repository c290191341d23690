#pragma once
// The window's caption: "Nubrik OpenGL By Ostrel" alone, or after the name of the open file
// ("engrenage.stl - Nubrik OpenGL By Ostrel"), the file's name without its folder.

#include <QString>

#include <string>

class QWidget;

// The caption for `chemin` (bytes of a path in the file system's encoding; "" for no file).
QString Titre_Fenetre(const std::string& chemin);

// Gives `fenetre` the caption for `chemin`.
void Nomme_Fenetre(QWidget& fenetre, const std::string& chemin);
