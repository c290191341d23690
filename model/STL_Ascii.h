#pragma once
// The STL reader, which takes ASCII and binary files, and the ASCII STL writer.

#include "geometry/Point3D.h"
#include "model/Fenetre_Modele.h"
#include "model/Maillage.h"

#include <string>
#include <string_view>

// Appends one line to the message panel (clearing it first when full), then lets pending events run.
// The indicator is not used.
void Ajoute_Message(Fenetre_Modele& fenetre, std::string_view texte, bool indicateur);

// Reads the coordinate triple of a facet line ("normal", letter l) or a vertex line ("vertex",
// letter x) into P; any other line leaves P as it was. Fails on overflow.
void Lire_Coordonnees(std::string_view ligne, Point3D& P);

// How a load reads its file; the default is the reader as it always reads.
struct Options_Lecture {
    // ASCII lines may also end at an LF alone: an LF-only file then reads exactly as the same file
    // with CR LF line ends, instead of being refused as one whole line.
    bool Fins_Unix = false;
};

// Reads the STL file at `chemin` into G (after Init_Piece), widening the bounding box, printing the
// three progress lines and fitting the view. A binary file (see Examen_STL.h) goes to the binary
// reader, any other to the ASCII reader; a file that is not STL at all (an image, an archive, a
// UTF-16 text) is refused before either reads it, leaving G as it was. Every failure is shown in
// one failure box through `fenetre`; returns the solid's name as far as it was read. A file whose
// size or modification time at the end of the read is not what it was at the start fails so ("Le
// fichier a changé pendant la lecture"), after the facets read.
std::string Charger_STL(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                        Options_Lecture options = {});

// Writes Piece as ASCII STL to `chemin`, through its symbolic links. Returns true when the whole
// file was written; on failure shows the box titled " Sauver STL" and returns false, leaving any
// existing file untouched and no file of its own behind.
bool Sauver_STL(std::string chemin, Fenetre_Modele& fenetre);
