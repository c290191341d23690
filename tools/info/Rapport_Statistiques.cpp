/*
 * Turns one set of mesh figures into either a JSON object or text lines. Both forms take the box's
 * size from Dimensions and the words for a missing volume from Raison_Anglaise, so the two reports
 * agree. The box and the volume may be missing, and each form tests for them before reading them.
 */
#include "tools/info/Rapport_Statistiques.h"

#include "tools/info/Texte_Nombres.h"

#include <string>

namespace {

using Json = nlohmann::ordered_json;

Json Point(const Point3D& p) {
    return Json::array({p.X, p.Y, p.Z});
}

} // namespace

const char* Raison_Anglaise(Raison_Sans_Volume raison) {
    // Without a default case, compilers can warn when a new reason is added to the enumeration but
    // not here.
    switch (raison) {
    case Raison_Sans_Volume::Aucune:
        return "";
    case Raison_Sans_Volume::Sans_Facette:
        return "no facets";
    case Raison_Sans_Volume::Sans_Arete:
        return "no facet with three distinct corners";
    case Raison_Sans_Volume::Aretes_Ouvertes:
        return "open edges";
    case Raison_Sans_Volume::Aretes_Non_Manifold:
        return "non-manifold edges";
    case Raison_Sans_Volume::Orientation_Incoherente:
        return "inconsistent orientation";
    }
    // Reached only by a value outside the enumerators above.
    return "";
}

Json Json_Statistiques(const Figures_Piece& figures) {
    const Statistiques_Maillage& s = figures.Statistiques;
    // Both stay null unless the box is defined; its corners are not read otherwise.
    Json boite = nullptr, taille = nullptr;
    if (s.Boite_Definie) {
        boite = Json{{"min", Point(s.Boite_Min)}, {"max", Point(s.Boite_Max)}};
        taille = Point(Dimensions(s));
    }
    // A value beyond the double range (corners near it) is written null by the library.
    return Json{
        {"facets", s.Nb_Facettes},
        {"bbox", std::move(boite)},
        {"size", std::move(taille)},
        {"area", s.Aire},
        {"volume", s.Volume ? Json(*s.Volume) : Json(nullptr)},
        {"volume_missing", s.Volume ? Json(nullptr) : Json(Raison_Anglaise(s.Raison))},
        {"inward", s.Volume_Inverse},
        {"edges", s.Aretes},
        {"open_edges", s.Aretes_Ouvertes},
        {"non_manifold_edges", s.Aretes_Non_Manifold},
        {"misoriented_edges", s.Aretes_Mal_Orientees},
        {"degenerate_facets", s.Facettes_Degenerees},
        {"normal_mismatches", s.Normales_Discordantes},
        {"seconds", figures.Secondes},
    };
}

void Ecrit_Statistiques(std::ostream& sortie, const Figures_Piece& figures) {
    const Statistiques_Maillage& s = figures.Statistiques;
    if (s.Boite_Definie) {
        const Point3D d = Dimensions(s);
        // Nombre rather than the stream's own formatting, which keeps six significant digits by
        // default: 1234567.5 would print as 1.23457e+06.
        sortie << "size:    " << Nombre(d.X) << " x " << Nombre(d.Y) << " x " << Nombre(d.Z) << '\n'
               << "corners: " << Texte_Point(s.Boite_Min) << " to " << Texte_Point(s.Boite_Max) << '\n';
    } else {
        sortie << "size:    no box\n";
    }
    sortie << "area:    " << Nombre(s.Aire) << '\n';
    if (s.Volume) {
        sortie << "volume:  " << Nombre(*s.Volume) << (s.Volume_Inverse ? " (facets wound inward)" : "")
               << '\n';
    } else {
        sortie << "volume:  not given: " << Raison_Anglaise(s.Raison) << '\n';
    }
    // With 18 edges, 3 of them open and no other defect, this reads "edges:   18: 3 open, 0
    // non-manifold, 0 misoriented". Labels here are padded to nine columns, as in the summary
    // printed before them.
    sortie << "edges:   " << s.Aretes << ": " << s.Aretes_Ouvertes << " open, " << s.Aretes_Non_Manifold
           << " non-manifold, " << s.Aretes_Mal_Orientees << " misoriented\n"
           << "defects: " << s.Facettes_Degenerees << " degenerate facets, " << s.Normales_Discordantes
           << " normals more than 45 degrees off\n"
           << "stats:   " << Nombre(figures.Secondes) << " s\n";
}
