/*
 * Builds the JSON report in memory as one object, then streams it on a single line. Besides its
 * arguments it reads the loaded part, its box and the view's values from shared state, so it has
 * to run while these still describe that load. Texts pass through En_Utf8 on their way in, because
 * the library throws when it serializes a string that is not valid UTF-8.
 */
#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "model/Texte_Utf8.h"
#include "tools/info/Rapport.h"
#include "tools/info/Rapport_Statistiques.h"

#include <nlohmann/json.hpp>

namespace {

// Keys keep the order in which they are written.
using Json = nlohmann::ordered_json;

Json Point(const Point3D& p) {
    return Json::array({p.X, p.Y, p.Z});
}

// The first failure box shown, or null.
Json Boite(const Fenetre_Sans_Ecran& fenetre) {
    if (fenetre.Boites().empty()) {
        // Becomes a JSON null, so the key is present whether or not a box was shown.
        return nullptr;
    }
    const auto& b = fenetre.Boites().front();
    return Json{{"title", En_Utf8(b.Titre)}, {"text", En_Utf8(b.Texte)}};
}

// Every element up to the array's upper bound.
Json Elements(const Tableau_Points& tableau) {
    // Made an array explicitly: a default Json is null, so an empty table would come out as null
    // instead of [].
    Json elements = Json::array();
    for (std::size_t i = 0; i < tableau.Taille(); ++i) {
        elements.push_back(Point(tableau.Donnees()[i]));
    }
    return elements;
}

// What --image drew and wrote, with the time of each step.
Json Image(const Options_Image& demande, const Resultat_Image& r) {
    // Both branches of a conditional need one type, hence Json(nullptr) beside Json(text).
    return Json{
        {"file", En_Utf8(demande.Sortie)},
        {"written", r.Ecrite},
        {"failure", r.Ecrite ? Json(nullptr) : Json(En_Utf8(r.Erreur))},
        {"width", r.Largeur},
        {"height", r.Hauteur},
        {"facets_drawn", r.Facettes},
        {"parts", r.Parties},
        {"seconds",
         {{"context", r.Secondes_Contexte},
          {"context_waited", r.Secondes_Attente},
          {"frame", r.Secondes_Trame},
          {"png", r.Secondes_Png}}},
    };
}

} // namespace

void Ecrit_Json(std::ostream& sortie, const Options& options, const Resultat_Chargement& chargement,
                const std::optional<Resultat_Sauvegarde>& sauvegarde,
                const std::optional<Figures_Piece>& figures, const std::optional<Resultat_Image>& image) {
    const Geometrie& g = Piece.Geometrie;
    Json messages = Json::array();
    for (const auto& ligne : chargement.Fenetre.Lignes()) {
        messages.push_back(En_Utf8(ligne));
    }
    Json j{
        {"file", En_Utf8(options.Fichier)},
        {"name", En_Utf8(Piece.Nom)},
        {"facets", static_cast<std::int64_t>(g.Nb_Facettes)},
        {"messages", std::move(messages)},
        {"failure", Boite(chargement.Fenetre)},
        {"bbox", {{"min", Point(Enc_Min)}, {"max", Point(Enc_Max)}}},
        {"view",
         {{"Grille_Taille", Grille_Taille},
          {"Grille_Pas", Grille_Pas},
          {"Echelle", Echelle},
          {"Pas_Zoom", Pas_Zoom},
          {"Trans_H", Trans_H},
          {"Trans_V", Trans_V},
          {"Old_X", Old_X},
          {"Old_Y", Old_Y}}},
        {"seconds", chargement.Secondes},
    };
    if (options.Dump) {
        // Each point becomes a JSON array of its own, so dumping a large mesh takes much more
        // memory than the mesh itself.
        j["Normales"] = Elements(g.Normales);
        j["Centres"] = Elements(g.Centres);
        j["Sommets"] = Elements(g.Sommets);
    }
    if (sauvegarde) {
        // Both keys are absent when no save was asked for.
        j["saved"] = sauvegarde->Ecrit;
        j["save_failure"] = Boite(sauvegarde->Fenetre);
    }
    if (figures) {
        j["stats"] = Json_Statistiques(*figures);
    }
    if (image) {
        // `options.Image` is dereferenced unchecked: pass `image` only when that option is set, as
        // main does.
        j["image"] = Image(*options.Image, *image);
    }
    // Doubles come out in their shortest round-trip form; every string is valid UTF-8.
    sortie << j << '\n';
}
