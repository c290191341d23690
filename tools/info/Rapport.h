#pragma once
// What nubrik-info prints after a load: one JSON object, or the panel's lines and a short summary.

#include "tools/info/Chargement.h"
#include "tools/info/Image.h"
#include "tools/info/Options.h"

#include <optional>
#include <ostream>

// `figures`, given with --stats, come after the rest: the member "stats", or the lines after the
// summary; then `image`, given with --image.
void Ecrit_Json(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                const std::optional<Resultat_Sauvegarde>& sauvegarde,
                const std::optional<Figures_Piece>& figures, const std::optional<Resultat_Image>& image);

void Ecrit_Texte(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                 const std::optional<Resultat_Sauvegarde>& sauvegarde,
                 const std::optional<Figures_Piece>& figures, const std::optional<Resultat_Image>& image);
