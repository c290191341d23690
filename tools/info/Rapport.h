#pragma once
// What nubrik-info prints after a load: one JSON object, or the panel's lines and a short summary.

#include "tools/info/Chargement.h"
#include "tools/info/Options.h"

#include <optional>
#include <ostream>

void Ecrit_Json(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                const std::optional<Resultat_Sauvegarde>& sauvegarde);

void Ecrit_Texte(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                 const std::optional<Resultat_Sauvegarde>& sauvegarde);
