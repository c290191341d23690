// The binary STL reader: the detection, the block-by-block read of the facets and the failures
// of a damaged file.

#include "model/STL_Binaire.h"

#include "geometry/Echec.h"
#include "geometry/Fonction.h"
#include "model/Etat_Vue.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"
#include "model/Lecture_Rapide/Pages_Avance.h"
#include "model/STL_Ascii.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t Taille_Entete = 80;
constexpr std::uint64_t Debut_Facettes = 84;
constexpr std::uint64_t Taille_Facette = 50;
// Bytes looked at to recognise a file: enough for a NUL in any real binary file's first facets.
constexpr std::uint64_t Fenetre_Examen = 64 * 1024;
// Facets read per block: about 1 MiB.
constexpr std::uint64_t Facettes_Par_Bloc = 20972;
// The array bounds are 32-bit signed integers: 3 x count stays below 2^31.
constexpr std::uint64_t Facettes_Max = (std::uint64_t{1} << 31) / 3 - 1;

class Descripteur {
  public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

std::uint32_t Entier_LE(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

Examen_STL Examine(int fd) {
    Examen_STL e;
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        return e;
    }
    e.Taille = static_cast<std::uint64_t>(etat.st_size);
    if (e.Taille <= Taille_Entete) {
        return e;
    }
    const std::uint64_t a_lire = std::min(e.Taille, Taille_Entete + Fenetre_Examen);
    const auto octets = std::make_unique<char[]>(a_lire);
    const std::int64_t lus = Lit_A(fd, octets.get(), a_lire, 0);
    if (lus <= static_cast<std::int64_t>(Taille_Entete)) {
        return e;
    }
    const std::string_view vus(octets.get(), static_cast<std::size_t>(lus));
    if (vus.find('\0', Taille_Entete) == std::string_view::npos) {
        return e;
    }
    if (vus.size() >= Debut_Facettes) {
        e.Annoncees = Entier_LE(reinterpret_cast<const unsigned char*>(vus.data() + Taille_Entete));
        e.Taille_Conforme = e.Taille == Debut_Facettes + Taille_Facette * e.Annoncees;
    }
    e.Binaire = e.Taille_Conforme || vus.find("facet normal") == std::string_view::npos;
    return e;
}

int Ouvre(std::string_view chemin) {
    const std::string c(chemin);
    int fd;
    do {
        // Non-blocking, so that a FIFO without a writer does not hang the open; fstat then turns
        // anything but a regular file away. Reads of a regular file are not affected.
        fd = ::open(c.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string Entier(std::uint64_t n) {
    return std::to_string(n);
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

// Reads the facets of an examined binary file into G.
void Lit_Facettes(int fd, const Examen_STL& e, std::string_view chemin, Geometrie& G, std::string& nom) {
    char entete[Taille_Entete];
    if (Lit_A(fd, entete, Taille_Entete, 0) != static_cast<std::int64_t>(Taille_Entete)) {
        Echoue(Code_Echec::Entree_Sortie, chemin);
    }
    nom = Nom_Entete_Binaire({entete, Taille_Entete});
    if (e.Taille < Debut_Facettes) {
        Echoue(Code_Echec::Fin_Fichier, "le fichier STL binaire " + std::string(chemin) + " est tronqué : " +
                                            Entier(e.Taille) + " octets, moins que les 84 de son en-tête");
    }

    const std::uint64_t completes =
        e.Taille >= Debut_Facettes ? (e.Taille - Debut_Facettes) / Taille_Facette : 0;
    const std::uint64_t a_lire = std::min<std::uint64_t>(e.Annoncees, completes);
    const auto base = static_cast<std::uint64_t>(G.Nb_Facettes);
    if (base + a_lire > Facettes_Max) {
        Echoue(Code_Echec::Depassement, "le fichier STL binaire " + std::string(chemin) + " annonce " +
                                            Entier(e.Annoncees) +
                                            " facettes, plus que le maillage ne peut en tenir");
    }

    // The count is known: room for every facet is reserved once, then the arrays grow block by
    // block, the new elements written once, by the conversion (the element after the last facet
    // is zeroed, as growing would have left it). A read that stops early leaves them sized for the
    // facets stored.
    std::uint64_t lues = 0;
    const auto borne = [&](std::uint64_t n) { return static_cast<std::int64_t>(base + n); };
    const auto dimensionne = [&](std::uint64_t n) {
        G.Normales.Redimensionne(borne(n));
        G.Centres.Redimensionne(borne(n));
        G.Sommets.Redimensionne(3 * borne(n));
    };
    const auto etend = [&](std::uint64_t n) {
        G.Normales.Etend_Sans_Zero(borne(n));
        G.Centres.Etend_Sans_Zero(borne(n));
        G.Sommets.Etend_Sans_Zero(3 * borne(n));
    };
    // The element after facet n's, in each array: (0, 0, 0) while it holds no facet.
    const auto zero_apres = [&](std::uint64_t n) {
        G.Normales[borne(n)] = Point3D{};
        G.Centres[borne(n)] = Point3D{};
        G.Sommets[3 * borne(n)] = Point3D{};
    };
    try {
        G.Normales.Reserve(borne(a_lire));
        G.Centres.Reserve(borne(a_lire));
        G.Sommets.Reserve(3 * borne(a_lire));
        constexpr std::size_t P = sizeof(Point3D);
        const auto elements = static_cast<std::size_t>(borne(a_lire)) + 1;
        Pages_Avance pages({{G.Normales.Donnees(), elements * P, P},
                            {G.Centres.Donnees(), elements * P, P},
                            {G.Sommets.Donnees(), (3 * elements - 2) * P, 3 * P}},
                           base);
        const std::uint64_t par_bloc = std::min(Facettes_Par_Bloc, std::max<std::uint64_t>(a_lire, 1));
        Lecteur_Blocs blocs(fd, Debut_Facettes, a_lire * Taille_Facette, par_bloc * Taille_Facette);
        while (lues < a_lire) {
            const std::uint64_t m = std::min(par_bloc, a_lire - lues);
            const unsigned char* tampon = nullptr;
            const std::int64_t n = blocs.Suivant(tampon);
            if (n < 0) {
                Echoue(Code_Echec::Entree_Sortie, chemin);
            }
            // Fewer bytes than fstat promised: the file shrank while being read.
            const std::uint64_t dans_bloc = static_cast<std::uint64_t>(n) / Taille_Facette;
            pages.Avance(base + lues + dans_bloc);
            etend(lues + dans_bloc);
            Point3D* normales = &G.Normales[borne(lues)];
            Point3D* centres = &G.Centres[borne(lues)];
            Point3D* sommets = &G.Sommets[3 * borne(lues)];
            Boite_Bloc boite;
            std::uint64_t i = 0;
            int partie = 0;
            for (; i < dans_bloc; ++i) {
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
            zero_apres(lues + i); // elements past it, if any, go at the shrink below
            lues += i;
            boite.Reporte();
            if (partie != 0) {
                Echec_Non_Fini(chemin, base + lues + 1, partie);
            }
            if (dans_bloc < m) {
                break;
            }
        }
        if (lues < e.Annoncees) {
            Echoue(Code_Echec::Fin_Fichier,
                   "le fichier STL binaire " + std::string(chemin) + " est tronqué : " + Entier(lues) +
                       " facettes complètes sur les " + Entier(e.Annoncees) + " annoncées");
        }
        const std::uint64_t attendue = Debut_Facettes + Taille_Facette * e.Annoncees;
        if (e.Taille != attendue) {
            Echoue(Code_Echec::Format_Fichier, "le fichier STL binaire " + std::string(chemin) + " fait " +
                                                   Entier(e.Taille) + " octets alors que ses " +
                                                   Entier(e.Annoncees) + " facettes annoncées en font " +
                                                   Entier(attendue));
        }
        G.Nb_Facettes = static_cast<double>(base + lues);
    } catch (...) {
        G.Nb_Facettes = static_cast<double>(base + lues);
        dimensionne(lues);
        zero_apres(lues);
        throw;
    }
}

} // namespace

Examen_STL Examine_STL(std::string_view chemin) {
    const Descripteur fichier(Ouvre(chemin));
    if (fichier.Fd() < 0) {
        return {};
    }
    return Examine(fichier.Fd());
}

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

bool Charger_Si_Binaire(std::string_view chemin, Geometrie& G, Fenetre_Modele& fenetre, std::string& nom) {
    {
        const Descripteur fichier(Ouvre(chemin));
        if (fichier.Fd() < 0) {
            return false;
        }
        const Examen_STL e = Examine(fichier.Fd());
        if (!e.Binaire) {
            return false;
        }
        Lit_Facettes(fichier.Fd(), e, chemin, G, nom);
    } // the file is closed before the progress lines let events run
    Ajoute_Message(fenetre, "Maillage de " + Entier(static_cast<std::uint64_t>(G.Nb_Facettes)) + " Facettes",
                   true);
    Maj_Param_Visu();
    Ajoute_Message(fenetre, "Mise a jour paramètres de visu : " + std::to_string(Grille_Taille), true);
    return true;
}
