// The binary STL reader: the header, the block-by-block conversion of the facets and the failures
// of a damaged file.

#include "model/STL_Binaire.h"

#include "geometry/Echec.h"
#include "geometry/Fonction.h"
#include "model/Etat_Vue.h"
#include "model/Facettes_Binaires.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"
#include "model/Lecture_Rapide/Pages_Avance.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

using namespace Format_Binaire;

// Facets read per block: about 1 MiB.
constexpr std::uint64_t Facettes_Par_Bloc = 20972;
// The array bounds are 32-bit signed integers: 3 x count stays below 2^31.
constexpr std::uint64_t Facettes_Max = (std::uint64_t{1} << 31) / 3 - 1;

std::string Entier(std::uint64_t n) {
    return std::to_string(n);
}

std::string Fichier_Binaire(std::string_view chemin) {
    return "le fichier STL binaire " + std::string(chemin);
}

[[noreturn]] void Echec_Non_Fini(std::string_view chemin, std::uint64_t numero, int partie) {
    const std::string quoi =
        partie == 1 ? "la normale" : "le sommet " + Entier(static_cast<unsigned>(partie - 1));
    Echoue(Code_Echec::Format_Fichier, "valeur infinie ou NaN dans " + quoi + " de la facette N°" +
                                           Entier(numero) + " du fichier STL binaire " + std::string(chemin));
}

// The solid's name from the header.
std::string Lit_Nom(const Fichier_Lecture& fichier) {
    char entete[Taille_Entete];
    if (Lit_A(fichier.Fd(), entete, Taille_Entete, 0) != static_cast<std::int64_t>(Taille_Entete)) {
        Echoue(Code_Echec::Entree_Sortie, fichier.Chemin());
    }
    return Nom_Entete_Binaire({entete, Taille_Entete});
}

// The facets to read: those announced, as far as the file holds them whole, and as many as the
// arrays can take after the `base` already there.
std::uint64_t Facettes_A_Lire(const Examen_STL& e, std::uint64_t base, std::string_view chemin) {
    if (e.Taille < Debut_Facettes) {
        Echoue(Code_Echec::Fin_Fichier, Fichier_Binaire(chemin) + " est tronqué : " + Entier(e.Taille) +
                                            " octets, moins que les 84 de son en-tête");
    }
    const std::uint64_t completes = (e.Taille - Debut_Facettes) / Taille_Facette;
    const std::uint64_t a_lire = std::min<std::uint64_t>(e.Annoncees, completes);
    if (base + a_lire > Facettes_Max) {
        Echoue(Code_Echec::Depassement, Fichier_Binaire(chemin) + " annonce " + Entier(e.Annoncees) +
                                            " facettes, plus que le maillage ne peut en tenir");
    }
    return a_lire;
}

// Reads and converts the blocks of `a_lire` facets, the next block read ahead meanwhile and the
// arrays' pages faulted in ahead. `lues` counts the facets stored, also when a failure stops it.
void Lit_Blocs(const Fichier_Lecture& fichier, std::uint64_t a_lire, Tableaux_Binaires& t,
               std::uint64_t& lues) {
    Pages_Avance pages(t.Reserve(a_lire), t.Base());
    const std::uint64_t par_bloc = std::min(Facettes_Par_Bloc, std::max<std::uint64_t>(a_lire, 1));
    Lecteur_Blocs blocs(fichier.Fd(), Debut_Facettes, a_lire * Taille_Facette, par_bloc * Taille_Facette);
    while (lues < a_lire) {
        const std::uint64_t m = std::min(par_bloc, a_lire - lues);
        const unsigned char* tampon = nullptr;
        const std::int64_t n = blocs.Suivant(tampon);
        if (n < 0) {
            Echoue(Code_Echec::Entree_Sortie, fichier.Chemin());
        }
        // Fewer bytes than fstat promised: the file shrank while being read.
        const std::uint64_t dans_bloc = static_cast<std::uint64_t>(n) / Taille_Facette;
        pages.Avance(t.Base() + lues + dans_bloc);
        t.Etend(lues + dans_bloc);
        const Bilan_Conversion bilan = Convertit_Facettes(tampon, dans_bloc, t.Destination(lues));
        bilan.Boite.Reporte();
        t.Zero_Apres(lues + bilan.Converties); // elements past it, if any, go at the shrink on failure
        lues += bilan.Converties;
        if (bilan.Partie != 0) {
            Echec_Non_Fini(fichier.Chemin(), t.Base() + lues + 1, bilan.Partie);
        }
        if (dans_bloc < m) {
            break;
        }
    }
}

// Reads the `a_lire` facets on `fils` threads; the failures are those of the blocks.
void Lit_Parallele(const Fichier_Lecture& fichier, std::uint64_t a_lire, Tableaux_Binaires& t,
                   std::uint64_t& lues, unsigned fils, std::uint64_t par_morceau) {
    t.Reserve(a_lire);
    t.Etend(a_lire);
    const Arret_Binaire arret = Lit_Binaire_Parallele(fichier.Fd(), a_lire, t, lues, fils, par_morceau);
    t.Zero_Apres(lues); // elements past it, if any, go at the shrink on failure
    switch (arret.Quoi) {
    case Arret_Binaire::Cause::Erreur_Lecture:
        Echoue(Code_Echec::Entree_Sortie, fichier.Chemin());
    case Arret_Binaire::Cause::Non_Fini:
        Echec_Non_Fini(fichier.Chemin(), t.Base() + lues + 1, arret.Partie);
    case Arret_Binaire::Cause::Exception:
        std::rethrow_exception(arret.Exception);
    case Arret_Binaire::Cause::Courte:
    case Arret_Binaire::Cause::Aucune:
        break;
    }
}

// A file that holds fewer facets than announced, or more bytes than they take, is damaged.
void Verifie_Compte(const Examen_STL& e, std::uint64_t lues, std::string_view chemin) {
    if (lues < e.Annoncees) {
        Echoue(Code_Echec::Fin_Fichier, Fichier_Binaire(chemin) + " est tronqué : " + Entier(lues) +
                                            " facettes complètes sur les " + Entier(e.Annoncees) +
                                            " annoncées");
    }
    const std::uint64_t attendue = Debut_Facettes + Taille_Facette * e.Annoncees;
    if (e.Taille != attendue) {
        Echoue(Code_Echec::Format_Fichier, Fichier_Binaire(chemin) + " fait " + Entier(e.Taille) +
                                               " octets alors que ses " + Entier(e.Annoncees) +
                                               " facettes annoncées en font " + Entier(attendue));
    }
}

} // namespace

std::string Nom_Entete_Binaire(std::string_view entete) {
    entete = entete.substr(0, entete.find('\0'));
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!entete.empty() && blanc(entete.front())) {
        entete.remove_prefix(1);
    }
    while (!entete.empty() && blanc(entete.back())) {
        entete.remove_suffix(1);
    }
    return std::string(entete);
}

void Lit_STL_Binaire(const Fichier_Lecture& fichier, const Examen_STL& examen, Geometrie& G, std::string& nom,
                     const Decoupe_Binaire& decoupe) {
    nom = Lit_Nom(fichier);
    Tableaux_Binaires t(G, static_cast<std::uint64_t>(G.Nb_Facettes));
    const std::uint64_t a_lire = Facettes_A_Lire(examen, t.Base(), fichier.Chemin());
    std::uint64_t lues = 0;
    try {
        const unsigned fils = Fils_Lecture_Binaire(decoupe, a_lire * Taille_Facette);
        if (fils > 1) {
            Lit_Parallele(fichier, a_lire, t, lues, fils, decoupe.Facettes_Par_Morceau);
        } else {
            Lit_Blocs(fichier, a_lire, t, lues);
        }
        Verifie_Compte(examen, lues, fichier.Chemin());
        G.Nb_Facettes = static_cast<double>(t.Base() + lues);
    } catch (...) {
        G.Nb_Facettes = static_cast<double>(t.Base() + lues);
        t.Dimensionne(lues);
        t.Zero_Apres(lues);
        throw;
    }
}
