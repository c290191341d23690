// The binary STL reader: the header, the block-by-block conversion of the facets and the failures
// of a damaged file.

#include "model/STL_Binaire.h"

#include "geometry/Echec.h"
#include "geometry/Fonction.h"
#include "model/Etat_Vue.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"
#include "model/Lecture_Rapide/Pages_Avance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace Format_Binaire;

// Facets read per block: about 1 MiB.
constexpr std::uint64_t Facettes_Par_Bloc = 20972;
// The array bounds are 32-bit signed integers: 3 x count stays below 2^31.
constexpr std::uint64_t Facettes_Max = (std::uint64_t{1} << 31) / 3 - 1;

std::uint32_t Entier_LE(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::string Entier(std::uint64_t n) {
    return std::to_string(n);
}

std::string Fichier_Binaire(std::string_view chemin) {
    return "le fichier STL binaire " + std::string(chemin);
}

// A 32-bit float whose exponent bits are all set is an infinity or a NaN.
inline bool Fini(std::uint32_t bits) {
    return (bits & 0x7f800000u) != 0x7f800000u;
}

inline Point3D Point_LE(const unsigned char* p) {
    return {static_cast<double>(std::bit_cast<float>(Entier_LE(p))),
            static_cast<double>(std::bit_cast<float>(Entier_LE(p + 4))),
            static_cast<double>(std::bit_cast<float>(Entier_LE(p + 8)))};
}

// The first non-finite value of a facet record: 0 none, 1 the normal, 2 to 4 a vertex.
int Premier_Non_Fini(const unsigned char* facette) {
    for (int v = 0; v < 12; ++v) {
        if (!Fini(Entier_LE(facette + 4 * v))) {
            return v / 3 + 1;
        }
    }
    return 0;
}

// The box of one block's vertices, handed to Maj_Encombrement as its two corners. For finite
// values this widens the box exactly as one call per vertex does: both compare strictly, so of
// equal values (0 and -0) the first one met stays.
struct Boite_Bloc {
    Point3D Min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Point3D Max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    void Ajoute(const Point3D& P) {
        Min.X = P.X < Min.X ? P.X : Min.X;
        Min.Y = P.Y < Min.Y ? P.Y : Min.Y;
        Min.Z = P.Z < Min.Z ? P.Z : Min.Z;
        Max.X = P.X > Max.X ? P.X : Max.X;
        Max.Y = P.Y > Max.Y ? P.Y : Max.Y;
        Max.Z = P.Z > Max.Z ? P.Z : Max.Z;
    }
    void Reporte() const {
        if (Min.X <= Max.X) { // at least one vertex
            Maj_Encombrement(Min);
            Maj_Encombrement(Max);
        }
    }
};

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

// The mesh arrays as the binary reader fills them, from the `base` facets already there. The count
// is known: room for every facet is reserved once, then the arrays grow block by block, the new
// elements written once, by the conversion (the element after the last facet is zeroed, as growing
// would have left it). A read that stops early leaves them sized for the facets stored.
class Tableaux_Binaires {
  public:
    Tableaux_Binaires(Geometrie& G, std::uint64_t base) : G_(G), base_(base) {}

    std::uint64_t Base() const { return base_; }

    // Room for n facets more; the storage reserved, for the page helper.
    std::vector<Pages_Avance::Zone> Reserve(std::uint64_t n) {
        G_.Normales.Reserve(Borne(n));
        G_.Centres.Reserve(Borne(n));
        G_.Sommets.Reserve(3 * Borne(n));
        constexpr std::size_t P = sizeof(Point3D);
        const auto elements = static_cast<std::size_t>(Borne(n)) + 1;
        return {{G_.Normales.Donnees(), elements * P, P},
                {G_.Centres.Donnees(), elements * P, P},
                {G_.Sommets.Donnees(), (3 * elements - 2) * P, 3 * P}};
    }
    // The arrays sized for n facets more, with the elements past those already written left unset.
    void Etend(std::uint64_t n) {
        G_.Normales.Etend_Sans_Zero(Borne(n));
        G_.Centres.Etend_Sans_Zero(Borne(n));
        G_.Sommets.Etend_Sans_Zero(3 * Borne(n));
    }
    // The arrays sized for n facets more, exactly.
    void Dimensionne(std::uint64_t n) {
        G_.Normales.Redimensionne(Borne(n));
        G_.Centres.Redimensionne(Borne(n));
        G_.Sommets.Redimensionne(3 * Borne(n));
    }
    // The element after facet n's, in each array: (0, 0, 0) while it holds no facet.
    void Zero_Apres(std::uint64_t n) {
        G_.Normales[Borne(n)] = Point3D{};
        G_.Centres[Borne(n)] = Point3D{};
        G_.Sommets[3 * Borne(n)] = Point3D{};
    }
    Point3D* Normales(std::uint64_t n) { return &G_.Normales[Borne(n)]; }
    Point3D* Centres(std::uint64_t n) { return &G_.Centres[Borne(n)]; }
    Point3D* Sommets(std::uint64_t n) { return &G_.Sommets[3 * Borne(n)]; }

  private:
    std::int64_t Borne(std::uint64_t n) const { return static_cast<std::int64_t>(base_ + n); }

    Geometrie& G_;
    std::uint64_t base_;
};

// Converts the `facettes` records of a block into the arrays from facet `premiere` on (counted
// after the base), and widens the box with their vertices. Stops at a record holding a non-finite
// value, whose part goes to `partie` (see Premier_Non_Fini). Returns the facets stored.
std::uint64_t Convertit_Bloc(const unsigned char* tampon, std::uint64_t facettes, Tableaux_Binaires& t,
                             std::uint64_t premiere, int& partie) {
    Point3D* normales = t.Normales(premiere);
    Point3D* centres = t.Centres(premiere);
    Point3D* sommets = t.Sommets(premiere);
    Boite_Bloc boite;
    std::uint64_t i = 0;
    partie = 0;
    for (; i < facettes; ++i) {
        const unsigned char* f = tampon + i * Taille_Facette;
        partie = Premier_Non_Fini(f);
        if (partie != 0) [[unlikely]] {
            break;
        }
        normales[i] = Normalise(Point_LE(f));
        Triangle T;
        for (std::size_t j = 0; j < 3; ++j) {
            T.Sommet[j] = Point_LE(f + 12 + 12 * j);
            sommets[3 * i + j] = T.Sommet[j];
            boite.Ajoute(T.Sommet[j]);
        }
        centres[i] = Centre_Facette(T);
    }
    boite.Reporte();
    return i;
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
        int partie = 0;
        const std::uint64_t converties = Convertit_Bloc(tampon, dans_bloc, t, lues, partie);
        t.Zero_Apres(lues + converties); // elements past it, if any, go at the shrink on failure
        lues += converties;
        if (partie != 0) {
            Echec_Non_Fini(fichier.Chemin(), t.Base() + lues + 1, partie);
        }
        if (dans_bloc < m) {
            break;
        }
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

void Lit_STL_Binaire(const Fichier_Lecture& fichier, const Examen_STL& examen, Geometrie& G,
                     std::string& nom) {
    nom = Lit_Nom(fichier);
    Tableaux_Binaires t(G, static_cast<std::uint64_t>(G.Nb_Facettes));
    const std::uint64_t a_lire = Facettes_A_Lire(examen, t.Base(), fichier.Chemin());
    std::uint64_t lues = 0;
    try {
        Lit_Blocs(fichier, a_lire, t, lues);
        Verifie_Compte(examen, lues, fichier.Chemin());
        G.Nb_Facettes = static_cast<double>(t.Base() + lues);
    } catch (...) {
        G.Nb_Facettes = static_cast<double>(t.Base() + lues);
        t.Dimensionne(lues);
        t.Zero_Apres(lues);
        throw;
    }
}
