/*
 * Turns the loaded Piece into a PNG file and reports sizes, timings and any failure in one result.
 * Refus_Vignette can run before the load, and a Preparation_Image made then lets the context get
 * ready meanwhile. Fait_Image comes after the load: it thins the part for a thumbnail, sets the
 * view, renders, then writes the file.
 */
#include "tools/info/Image.h"

#include "model/Decimation.h"
#include "model/Maillage.h"
#include "model/Vues_Standard.h"
#include "render/Contexte_Hors_Ecran.h"
#include "render/Rendu_Image.h"
#include "tools/info/Ecriture_PNG.h"

#include <chrono>
#include <new>
#include <sys/stat.h>

std::optional<std::string> Refus_Vignette(const std::string& fichier) {
    struct stat etat {};
    // A path that cannot be examined or is not a regular file is not refused here; the load is
    // left to deal with it.
    if (::stat(fichier.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size > Octets_Max_Vignette) {
        return "the file is too large for a thumbnail (" + std::to_string(etat.st_size >> 20) + " MiB, " +
               std::to_string(Octets_Max_Vignette >> 20) + " MiB at most)";
    }
    return std::nullopt;
}

// Defined here so that the header needs no rendering header.
struct Preparation_Image::Etat {
    Etat(int largeur, int hauteur) : contexte(largeur, hauteur) {}
    Contexte_A_Venir contexte;
};

Preparation_Image::Preparation_Image(const Options_Image& image)
    : etat(std::make_unique<Etat>(image.Largeur, image.Hauteur)) {}

// Has to stand after Etat's definition, because the unique_ptr needs the complete type to delete
// it.
Preparation_Image::~Preparation_Image() = default;

Resultat_Image Fait_Image(const Options_Image& image, Preparation_Image* preparation) {
    Resultat_Image r;
    r.Largeur = image.Largeur;
    r.Hauteur = image.Hauteur;
    try {
        const auto n = static_cast<std::int64_t>(Piece.Geometrie.Nb_Facettes);
        r.Facettes_Piece = n;
        if (image.Vignette && n > Facettes_Max_Vignette) {
            // Division rounded up keeps the part within budget: 2,500,000 facets give a step of 3,
            // where rounding down would give 2 and leave 1,250,000. Piece itself is thinned, so
            // the count is read again below.
            r.Pas = (n + Facettes_Max_Vignette - 1) / Facettes_Max_Vignette;
            Garde_Une_Facette_Sur(Piece.Geometrie, r.Pas);
        }
        r.Facettes = static_cast<std::int64_t>(Piece.Geometrie.Nb_Facettes);

        if (image.Vue) {
            Oriente_Vue(*image.Vue);
        }
        Demande_Image demande;
        demande.Largeur = image.Largeur;
        demande.Hauteur = image.Hauteur;
        demande.Mode = image.Mode;
        demande.Grille = image.Grille;
        demande.Cadre_Piece = image.Cadre_Piece;
        demande.Projection_Choisie = image.Projection_Choisie;
        const Image_Rendue rendue =
            Rend_Image(demande, preparation != nullptr ? &preparation->etat->contexte : nullptr);
        r.Secondes_Contexte = rendue.Secondes_Contexte;
        r.Secondes_Attente = rendue.Secondes_Attente;
        r.Secondes_Trame = rendue.Secondes_Trame;
        r.Parties = rendue.Parties;

        const auto debut = std::chrono::steady_clock::now();
        // Rgba is only a view of the rendered bytes, so `rendue` has to outlive the call to
        // Ecrit_PNG.
        const Image_PNG png{rendue.Largeur, rendue.Hauteur, rendue.Octets, image.Transparent};
        std::string erreur;
        r.Ecrite = Ecrit_PNG(image.Sortie, png, erreur);
        r.Secondes_Png = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        if (!r.Ecrite) {
            r.Erreur = "cannot write " + image.Sortie + ": " + erreur;
        }
    } catch (const Echec_Contexte& e) {
        r.Erreur = std::string("no offscreen OpenGL context: ") + e.what();
    } catch (const std::bad_alloc&) {
        r.Erreur = "out of memory while drawing the picture";
    }
    return r;
}
