#pragma once
// Sauver_STL with the way its new file is made chosen (Remplacement_Fichier.h), so that tests reach
// the named temporary file on any filesystem. Sauver_STL makes it unnamed where it can.

#include "model/Fenetre_Modele.h"
#include "model/Remplacement_Fichier.h"

#include <string>

bool Sauver_STL_Avec(std::string chemin, Fenetre_Modele& fenetre, Temporaire mode);
