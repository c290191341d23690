#pragma once
// Reading ASCII files whose lines end with LF alone: off by default, so that such a file is refused
// with "Attention Fichier Ascii UNIX" as the reader always does. The checkable item "Accepter les
// fins de ligne Unix", at the end of the "&Fichier" menu, turns it on; the choice is kept across
// runs. While it is off, the refusal's box says under its text that the item exists.

#include "model/STL_Ascii.h"

#include <cstdint>
#include <string>

class FrmVisu;
class QAction;

// Whether LF-only files are read; false until the item is checked.
bool Fins_Unix_Acceptees();
void Accepte_Fins_Unix(bool oui);

// The reader's options for the window's loads.
Options_Lecture Options_Lecture_Fenetre();

// What the box of a load's failure adds under its text: for the LF-only refusal while the item is
// off, where to turn it on; "" otherwise.
std::string Complement_Echec_Chargement(std::int32_t numero);

// Adds the item to the window's "&Fichier" menu, after a separator, and returns it.
QAction* Ajoute_Item_Fins_Unix(FrmVisu& fenetre);
