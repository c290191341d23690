#pragma once
// Small files of formats that are not STL, built byte by byte as their own tools write them, for
// the tests of the reader's refusal: a PNG image, a ZIP archive, a gzip file, a PDF document, and
// an ASCII STL text encoded in UTF-16 or UTF-32 with or without its byte order mark.

#include <string>
#include <vector>

// A PNG image of cote x cote RGB pixels, its data in stored (uncompressed) deflate blocks.
std::string Image_PNG(int cote);

// A ZIP archive holding one file stored as it is.
std::string Archive_ZIP(const std::string& nom, const std::string& contenu);

// The gzip file of `contenu`, in stored deflate blocks.
std::string Fichier_Gzip(const std::string& contenu);

// `texte` (ASCII) in UTF-16 or UTF-32, little- or big-endian, with or without its byte order mark.
std::string En_Unicode(const std::string& texte, int octets_par_unite, bool petit_boutiste, bool marque);

// An ASCII STL text of one facet with CR LF line ends, as the encodings above take it.
extern const std::string Facette_Ascii;

struct Fichier_Autre {
    std::string Nom;    // also the case's label
    std::string Octets; // the file
    std::string Format; // the end of the failure text: what the file is
};

// One of each, small and large (past the 84 bytes of a binary header, where the bytes look like a
// damaged binary STL) where it matters.
std::vector<Fichier_Autre> Fichiers_Autres_Formats();
