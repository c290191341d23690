// Charger_STL: the progress lines, the examination that picks the reader, the ASCII reader (the
// line roles and the coordinate triples) and the one failure handler.

#include "geometry/Echec.h"
#include "geometry/Fonction.h"
#include "geometry/Nombres.h"
#include "model/Entete_STL.h"
#include "model/Etat_Vue.h"
#include "model/Examen_STL.h"
#include "model/Lecture_Rapide/Fichier_Lecture.h"
#include "model/Lecture_Rapide/Lecteur_Lignes.h"
#include "model/Lecture_Rapide/Lecture_Nombre.h"
#include "model/Lecture_Rapide/Pages_Avance.h"
#include "model/Lecture_Rapide/Recherche_Mot.h"
#include "model/STL_Ascii.h"
#include "model/STL_Ascii_Parallele.h"
#include "model/STL_Binaire.h"
#include "model/STL_Lecture_Blocs.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tabs count as blanks: the triple is read from the line with every tab made a blank.
inline bool Blanc(char c) {
    return c == ' ' || c == '\t';
}

inline bool Saute(char c) {
    return Blanc(c) || c == '\n';
}

inline bool Chiffre(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

inline bool Lettre_Exposant(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

const char* Sans_Blancs_Tete(const char* p, const char* fin) {
    while (p != fin && Blanc(*p)) {
        ++p;
    }
    return p;
}

const char* Premier_Blanc(const char* p, const char* fin) {
    while (p != fin && !Blanc(*p)) {
        ++p;
    }
    return p;
}

// The number read from the part of [p, fin) before its first blank, 0 when there is no blank;
// p moves past that blank ("" is left when there is none).
template <bool Termine> double Nombre_Avant_Blanc(const char*& p, const char* fin) {
    double v;
    const char* arret = Lit_Nombre_Simple<Termine>(p, fin, v);
    if (arret != nullptr && arret != fin && Blanc(*arret)) {
        p = arret + 1; // the usual case: the number runs up to the blank
        return v;
    }
    const char* blanc = Premier_Blanc(arret != nullptr ? arret : p, fin);
    if (blanc == fin) {
        p = fin;
        return 0.0;
    }
    if (arret == nullptr || *arret == '\n') {
        v = Lit_Nombre({p, static_cast<std::size_t>(blanc - p)});
    }
    p = blanc + 1;
    return v;
}

// The number read from all of [p, fin).
template <bool Termine> double Nombre_Reste(const char* p, const char* fin) {
    double v;
    const char* arret = Lit_Nombre_Simple<Termine>(p, fin, v);
    if (arret != nullptr) {
        // Skipped characters after the number matter only when something that could continue it
        // follows them.
        while (arret != fin && Saute(*arret)) {
            ++arret;
        }
        if (arret == fin || !(Chiffre(*arret) || *arret == '.' || *arret == '+' || *arret == '-' ||
                              Lettre_Exposant(*arret))) {
            return v;
        }
    }
    return Lit_Nombre({p, static_cast<std::size_t>(fin - p)});
}

// Reads X, Y and Z after the last `lettre` of W into P; returns what is left of W for a
// following triple: the text Z was read from.
template <bool Termine> std::string_view Lit_Triplet(std::string_view W, char lettre, Point3D& P) {
    const char* fin = W.data() + W.size();
    const void* trouve = W.empty() ? nullptr : ::memrchr(W.data(), lettre, W.size());
    const char* p = trouve != nullptr ? static_cast<const char*>(trouve) + 1 : fin;
    p = Sans_Blancs_Tete(p, fin);
    P.X = Nombre_Avant_Blanc<Termine>(p, fin);
    p = Sans_Blancs_Tete(p, fin);
    P.Y = Nombre_Avant_Blanc<Termine>(p, fin);
    p = Sans_Blancs_Tete(p, fin);
    P.Z = Nombre_Reste<Termine>(p, fin);
    return {p, static_cast<std::size_t>(fin - p)};
}

// `Termine`: the line comes from the reader's buffer, which follows it with its line end.
template <bool Termine> void Lit_Coordonnees(std::string_view ligne, Point3D& P) {
    bool normale, sommet;
    if constexpr (Termine) {
        normale = Contient_Mot(ligne, "normal");
        sommet = Contient_Mot(ligne, "vertex");
    } else {
        normale = ligne.find("normal") != std::string_view::npos;
        sommet = ligne.find("vertex") != std::string_view::npos;
    }
    if (!normale && !sommet) {
        return;
    }
    // The first cut is made on the whole line, and a text cut fails beyond 32767 characters.
    if (ligne.size() > Ligne_Lue::Longueur_Max) {
        Echoue(Code_Echec::Depassement);
    }
    std::string_view W = ligne;
    if (normale) {
        W = Lit_Triplet<Termine>(W, 'l', P);
    }
    if (sommet) {
        Lit_Triplet<Termine>(W, 'x', P);
    }
}

} // namespace

void Lire_Coordonnees_Tampon(std::string_view ligne, Point3D& P) {
    Lit_Coordonnees<true>(ligne, P);
}

namespace {

// The block of the line reader between the threads' stretches.
constexpr std::size_t Bloc_Entre_Morceaux = std::size_t{64} << 10;

// A line too long to hold cannot be cut: one that holds a triple is an overflow.
void Lire_Coordonnees(const Ligne_Lue& ligne, Point3D& P) {
    if (!ligne.Longue()) {
        Lit_Coordonnees<true>(ligne.Texte(), P);
    } else if (ligne.Contient(Mot::Normal) || ligne.Contient(Mot::Vertex)) {
        Echoue(Code_Echec::Depassement);
    }
}

// The 32-bit conversion of a count or an index, which is always a whole number: done inline here,
// the general conversion (rounding, overflow) only for what is not simply in range.
inline std::int32_t Vers_Indice(double x) {
    if (x >= -2147483648.0 && x <= 2147483647.0) {
        const auto i = static_cast<std::int32_t>(x);
        if (static_cast<double>(i) == x) {
            return i;
        }
    }
    return Vers_Entier32(x);
}

// Room, behind the arrays' bounds, for the facets a file of this size usually holds (some 250
// bytes a facet as exporters write them), so that the arrays grow without moving; more facets
// simply grow them further. Capped, so that a large file of something else reserves no more than
// some 32M facets (storage only reserved costs no memory until it is written). Returns the
// reserved storage, for the page helper; none when the room could not be made.
std::vector<Pages_Avance::Zone> Reserve_Selon_Taille(Geometrie& G, std::uint64_t taille) {
    constexpr std::uint64_t Octets_Par_Facette = 250;
    constexpr std::uint64_t Plafond = std::uint64_t{1} << 25;
    const double facettes =
        G.Nb_Facettes + static_cast<double>(std::min(taille / Octets_Par_Facette, Plafond));
    try {
        const std::int32_t borne = Vers_Indice(facettes);
        G.Normales.Reserve(borne);
        G.Centres.Reserve(borne);
        G.Sommets.Reserve(Vers_Indice(3.0 * facettes + 2.0));
        const std::size_t elements = static_cast<std::size_t>(borne) + 1;
        constexpr std::size_t P = sizeof(Point3D);
        return {{G.Normales.Donnees(), elements * P, P},
                {G.Centres.Donnees(), elements * P, P},
                {G.Sommets.Donnees(), 3 * elements * P, 3 * P}};
    } catch (const Echec&) {
        // Only a head start: without the room, the arrays grow as the facets come.
        return {};
    }
}

// A facet count for the page helper: the arrays' index checks deal with any other value.
inline std::uint64_t Compte_Naturel(double compte) {
    return compte > 0.0 && compte < 1e18 ? static_cast<std::uint64_t>(compte) : 0;
}

std::string Entier(double compte) {
    return std::to_string(static_cast<long long>(compte));
}

// The header line: the solid's name, or the LF-only failure.
void Lit_Entete(Lecteur_Lignes& fichier, std::string& nom) {
    Entete_STL entete;
    const Ligne_Lue premiere = fichier.Lit(&entete);
    if (premiere.Contient(Mot::Solid)) {
        // With LF line ends the whole file arrives as this one line.
        if (premiere.Contient(Mot::Facet_Normal)) {
            Echoue(Code_Echec::Fichier_Unix);
        }
        nom = entete.Nom();
    }
}

// One step of the reading (a line, a facet line and the line after it, and the vertex block that
// comes then), from a line that is read as a possible facet line. P is the last triple read.
void Lit_Groupe(Lecteur_Lignes& fichier, Geometrie& G, Pages_Avance& pages, Point3D& P) {
    Ligne_Lue ligne = fichier.Lit();
    if (ligne.Contient(Mot::Facet_Normal)) {
        G.Nb_Facettes += 1.0;
        const double n = G.Nb_Facettes;
        pages.Avance(Compte_Naturel(n));
        G.Normales.Redimensionne(Vers_Indice(n));
        G.Centres.Redimensionne(Vers_Indice(n));
        Lire_Coordonnees(ligne, P);
        G.Normales[Vers_Indice(n - 1.0)] = Normalise(P);
        // The line after a facet line is never a facet line itself.
        ligne = fichier.Lit();
    }
    if (!ligne.Contient(Mot::Outer_Loop)) {
        return;
    }
    const double n = G.Nb_Facettes;
    G.Sommets.Redimensionne(Vers_Indice(3.0 * n));
    Triangle T;
    for (int j = 0; j < 3; ++j) {
        Lire_Coordonnees(fichier.Lit(), P);
        G.Sommets[Vers_Indice(3.0 * n - 3.0 + j)] = P;
        Maj_Encombrement(P);
        T.Sommet[static_cast<std::size_t>(j)] = P;
    }
    G.Centres[Vers_Indice(n - 1.0)] = Centre_Facette(T);
}

// The facet lines and vertex blocks, to the end of the file.
void Lit_Facettes(Lecteur_Lignes& fichier, Geometrie& G, Pages_Avance& pages) {
    Point3D P;
    while (!fichier.Fin()) {
        Lit_Groupe(fichier, G, pages, P);
    }
}

// The same, with the stretches that the threads of `parallele` read taken from them where the
// reading reaches one of their starting points, and the rest read here.
void Lit_Facettes_Paralleles(Lecteur_Lignes& fichier, Geometrie& G, Pages_Avance& pages,
                             Lecture_Ascii_Parallele& parallele) {
    Point3D P;
    while (!fichier.Fin()) {
        const std::uint64_t position = fichier.Position();
        if (const Morceau_Ascii* m = parallele.Pour(position)) {
            const std::uint64_t fin = Applique_Morceau(*m, position, G, pages, P);
            if (fin != 0) {
                parallele.Prise();
                fichier.Saute_A(fin);
                continue;
            }
        }
        Lit_Groupe(fichier, G, pages, P);
    }
}

// The ASCII branch of a load: the header, then the facets, with the arrays' pages faulted in ahead.
void Lit_STL_Ascii(Lecteur_Lignes& fichier, Geometrie& G, std::string& nom,
                   Lecture_Ascii_Parallele* parallele) {
    Pages_Avance pages(Reserve_Selon_Taille(G, fichier.Taille()), Compte_Naturel(G.Nb_Facettes));
    Lit_Entete(fichier, nom);
    if (parallele != nullptr) {
        Lit_Facettes_Paralleles(fichier, G, pages, *parallele);
    } else {
        Lit_Facettes(fichier, G, pages);
    }
}

// The end of a load, whichever reader read the facets: the count, the view fitted to the box and
// the grid size it gave.
void Termine_Chargement(const Geometrie& G, Fenetre_Modele& fenetre) {
    Ajoute_Message(fenetre, "Maillage de " + Entier(G.Nb_Facettes) + " Facettes", true);
    Maj_Param_Visu();
    Ajoute_Message(fenetre, "Mise a jour paramètres de visu : " + std::to_string(Grille_Taille), true);
}

} // namespace

void Ajoute_Message(Fenetre_Modele& fenetre, std::string_view texte, bool /*indicateur*/) {
    if (fenetre.Position_Impression() >= fenetre.Hauteur_Interieure()) {
        fenetre.Efface_Messages();
    }
    fenetre.Imprime_Ligne(texte);
    fenetre.Traite_Evenements();
}

void Lire_Coordonnees(std::string_view ligne, Point3D& P) {
    Lit_Coordonnees<false>(ligne, P);
}

std::string Charger_STL(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                        Options_Lecture options) {
    return Charger_STL_Blocs(chemin, G, fenetre, Lecteur_Lignes::Bloc_Standard, options);
}

std::string Charger_STL_Blocs(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                              std::size_t taille_bloc, Options_Lecture options) {
    Decoupe_Lecture decoupe;
    decoupe.Taille_Bloc = taille_bloc;
    decoupe.Options = options;
    return Charger_STL_Decoupe(chemin, G, fenetre, decoupe);
}

std::string Charger_STL_Decoupe(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre,
                                const Decoupe_Lecture& decoupe) {
    const std::size_t taille_bloc =
        decoupe.Taille_Bloc != 0 ? decoupe.Taille_Bloc : Lecteur_Lignes::Bloc_Standard;
    Ajoute_Message(fenetre, std::string("CHARGEMENT DE ").append(chemin), true);
    std::string nom;
    // Open until the load ends: after a failure, until its box is closed.
    std::optional<Fichier_Lecture> fichier;
    std::optional<Lecteur_Lignes> lignes;
    try {
        fichier.emplace(chemin);
        const Examen_STL examen = Examine_Fichier(*fichier);
        if (!examen.Autre_Format.empty()) {
            Echoue(Code_Echec::Format_Fichier, std::string("le fichier ").append(chemin) +
                                                   " n'est pas un fichier STL mais " +
                                                   std::string(examen.Autre_Format));
        }
        if (examen.Binaire) {
            Lit_STL_Binaire(*fichier, examen, G, nom, decoupe.Binaire);
            fichier->Verifie_Inchange();
        } else {
            const Fins_Ligne fins = decoupe.Options.Fins_Unix ? Fins_Ligne::CR_Ou_LF : Fins_Ligne::CR;
            const unsigned fils =
                fins == Fins_Ligne::CR ? Fils_Lecture_Ascii(decoupe.Ascii, fichier->Taille()) : 1;
            const int fd = fichier->Fd();
            const std::uint64_t taille = fichier->Taille();
            // With threads, this thread reads only the few lines between their stretches: in small
            // blocks, without reading ahead.
            lignes.emplace(std::move(*fichier),
                           fils > 1 ? std::min(taille_bloc, Bloc_Entre_Morceaux) : taille_bloc, fins);
            // Stopped before the file closes, also on failure.
            std::optional<Lecture_Ascii_Parallele> parallele;
            if (fils > 1) {
                parallele.emplace(fd, taille, fils, decoupe.Ascii);
            }
            Lit_STL_Ascii(*lignes, G, nom, parallele ? &*parallele : nullptr);
            parallele.reset();
            lignes->Fichier().Verifie_Inchange();
        }
        // Closed before the progress lines let events run.
        lignes.reset();
        fichier.reset();
        Termine_Chargement(G, fenetre);
    } catch (...) {
        const Echec echec = Echec_Courant();
        fenetre.Boite_Echec_Chargement("Error #" + std::to_string(echec.Numero), echec.Description(),
                                       echec.Numero);
    }
    return nom;
}
