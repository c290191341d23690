#include "model/Statistiques/Aretes.h"

#include "model/Statistiques/Tampon_Travail.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <compare>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Cle_Sommet {
    std::uint64_t x, y, z;
    friend auto operator<=>(const Cle_Sommet&, const Cle_Sommet&) = default;
};

// Without branches: most comparisons in the table find equal hashes and equal ends.
inline bool Egaux(const Cle_Sommet& a, const Cle_Sommet& b) noexcept {
    return ((a.x ^ b.x) | (a.y ^ b.y) | (a.z ^ b.z)) == 0;
}

// The coordinates' bits, -0 made +0 (adding +0 does it and changes no other value).
inline Cle_Sommet Cle(const Point3D& p) noexcept {
    return {std::bit_cast<std::uint64_t>(p.X + 0.0), std::bit_cast<std::uint64_t>(p.Y + 0.0),
            std::bit_cast<std::uint64_t>(p.Z + 0.0)};
}

// The bits of a stored coordinate, read straight from memory.
inline std::uint64_t Bits(const double& d) noexcept {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Whether two corners have the same bits as stored: then they are the same vertex (two corners
// that differ only by zeros of opposite signs are too, but are told by Cle).
inline bool Memes_Bits(const Point3D& a, const Point3D& b) noexcept {
    return ((Bits(a.X) ^ Bits(b.X)) | (Bits(a.Y) ^ Bits(b.Y)) | (Bits(a.Z) ^ Bits(b.Z))) == 0;
}

// A vertex's hash: a combination of its coordinates in doubles, whose bits are then mixed. Corners
// that are the same vertex give the same one (their coordinates are the same values: -0 and +0
// give the same products and sums, the last +0 making a zero sum +0). The factors have no small
// whole relation between them, so that the corners of a grid do not share a sum, nor those of a
// part and of its mirror image. Hashes only group the uses; the ends' bits decide.
inline std::uint64_t Hache(const Point3D& p) noexcept {
    const double somme =
        ((p.X * 0.41421356237309515 + p.Y * 0.73205080756887719) + p.Z * 0.23606797749978981) + 0.0;
    std::uint64_t h = std::bit_cast<std::uint64_t>(somme);
    h ^= h >> 29;
    return h * 0x9e3779b97f4a7c15ULL;
}

// An edge by its two ends, the smaller first.
struct Cle_Arete {
    Cle_Sommet Petit, Grand;
    friend auto operator<=>(const Cle_Arete&, const Cle_Arete&) = default;
};

// The place of the corner the use at place u goes to (facet k's corners are 3k, 3k + 1, 3k + 2).
inline std::uint32_t Suivant(std::uint32_t u) noexcept {
    return u % 3 == 2 ? u - 2 : u + 1;
}

// The edge of the use at place u of the corner it leaves.
inline Cle_Arete Arete_De(const Point3D* sommets, std::uint32_t u) noexcept {
    const Cle_Sommet de = Cle(sommets[u]);
    const Cle_Sommet vers = Cle(sommets[Suivant(u)]);
    return de < vers ? Cle_Arete{de, vers} : Cle_Arete{vers, de};
}

// How the facets of a run use an edge. The record of an edge of a run:
//   bits 63..34: 30 bits of the edge's hash, those after the partition's;
//   bits 33..32: its use (Usage_Morceau);
//   bits 31..0:  the place of one of its uses (of its only one when used once).
enum Usage_Morceau : std::uint64_t {
    Une_Fois = 0,
    Deux_Sens = 1,
    Deux_Fois_Meme_Sens = 2,
    Trois_Fois_Ou_Plus = 3
};

constexpr unsigned Bits_Cle = 30;
// Step 2 marks the first 18 bits of the records' hashes in bitmaps of 2^18 bits: of a partition
// of some thousands of records, a few percent share their marks with another.
constexpr unsigned Bits_Marque = 18;
constexpr std::size_t Mots_Marque = (std::size_t{1} << Bits_Marque) / 64;
inline std::uint64_t Cle_De(std::uint64_t e) noexcept {
    return e >> (64 - Bits_Cle);
}
inline Usage_Morceau Usage_Morceau_De(std::uint64_t e) noexcept {
    return static_cast<Usage_Morceau>((e >> 32) & 3);
}
inline std::uint32_t Place_De(std::uint64_t e) noexcept {
    return static_cast<std::uint32_t>(e);
}
inline int Usages_De(Usage_Morceau u) noexcept {
    return u == Une_Fois ? 1 : u == Trois_Fois_Ou_Plus ? 3 : 2;
}

// Partitions of step 2: records aimed at per partition, and at most 2^16 partitions (each run keeps
// a row of places by partition).
constexpr std::size_t Enregistrements_Par_Partition = 8192;
constexpr unsigned Bits_Partition_Max = 16;

// A distinct edge of the run being matched.
struct Entree {
    std::uint64_t Hachage;
    std::uint32_t Place;    // of its first use
    std::uint8_t Retour;    // that use goes from the facet's last corner to its first
    std::uint8_t Usages;    // 1, 2, or 3 for three and more
    std::uint8_t Meme_Sens; // the second use runs the way the first does
};

// The table of a block, small enough to stay in the core's own cache: by the hash's low bits,
// linear probing, the place of an Entree counted from the first one of the block before, plus 1
// (0 for none); room for the block's edges and those carried from the block before.
using Place_Table = std::uint16_t;
constexpr std::size_t Taille_Table = 8 * Appariement_Aretes::Facettes_Par_Bloc;
static_assert(std::has_single_bit(Taille_Table) && Taille_Table > 6 * Appariement_Aretes::Facettes_Par_Bloc &&
              6 * Appariement_Aretes::Facettes_Par_Bloc < 65535);

// Storage of one thread, mapped on its first use and kept from one task to the next: one block,
// whose pages come and go back together.
struct Brouillon {
    std::optional<Bloc_Travail> Bloc;
    std::vector<std::uint32_t> Comptes; // the run's edges by partition
    // Step 1, in Bloc.
    Place_Table* Table = nullptr;
    Entree* Entrees = nullptr; // of the run, in the order found
    // Step 2, in Bloc once step 1 is over, or in a block of their own if they do not fit.
    std::optional<Bloc_Travail> Bloc_Etape_2;
    std::uint64_t* Marques = nullptr;  // marks seen, then seen twice
    std::uint64_t* Partages = nullptr; // a partition's records that share marks
};

} // namespace

struct Appariement_Aretes::Etat {
    const Point3D* Sommets;
    std::size_t Facettes;
    std::size_t Par_Morceau;
    std::size_t Nb_Morceaux;
    unsigned Bits;
    unsigned Decalage_Partition; // 63 - Bits
    std::size_t Nb_Partitions;
    // The records of every run, each run's after those of the runs placed before it: room for every
    // edge use of the mesh, of which only what is written is mapped. Run m's records of partition
    // p: Enregistrements[Bases[m] + Debuts[m (P + 1) + p]] up to (excluded) the next partition's.
    Tampon_Travail<std::uint64_t> Enregistrements;
    std::atomic<std::size_t> Fin_Enregistrements{0};
    std::vector<std::size_t> Bases;
    Tampon_Travail<std::uint32_t> Debuts;
    std::vector<std::int64_t> Ecrasees; // by run
    std::vector<Brouillon> Brouillons;  // by thread

    Etat(const Vue_Facettes& f, std::size_t par_morceau, unsigned fils)
        : Sommets(f.Sommets), Facettes(f.Completes), Par_Morceau(par_morceau),
          Nb_Morceaux(par_morceau == 0 ? 0 : (f.Completes + par_morceau - 1) / par_morceau),
          Bits(Bits_Pour(f.Completes)), Decalage_Partition(63 - Bits), Nb_Partitions(std::size_t{1} << Bits),
          Enregistrements(3 * f.Completes), Bases(Nb_Morceaux), Debuts(Nb_Morceaux * (Nb_Partitions + 1)),
          Ecrasees(Nb_Morceaux), Brouillons(std::max(fils, 1u)) {}

    // As many partitions as make about Enregistrements_Par_Partition records each for a mesh that
    // gives a record and a half a facet (a closed mesh whose neighbouring facets are close).
    static unsigned Bits_Pour(std::size_t facettes) {
        unsigned bits = 0;
        while (bits < Bits_Partition_Max && ((3 * facettes / 2) >> bits) > Enregistrements_Par_Partition) {
            ++bits;
        }
        return bits;
    }

    std::size_t Partition_De(std::uint64_t hachage) const noexcept {
        return static_cast<std::size_t>(hachage >> Decalage_Partition >> 1); // no partition bit: 0
    }

    std::size_t Octets_Etape_1() const {
        return Taille_Table * sizeof(Place_Table) + 3 * Par_Morceau * sizeof(Entree);
    }

    Brouillon& Brouillon_Etape_1(unsigned fil) {
        Brouillon& b = Brouillons[fil];
        if (!b.Bloc) {
            b.Bloc.emplace(Octets_Etape_1(), Pages_Travail::Toutes);
            b.Comptes.resize(Nb_Partitions);
            static_assert(Taille_Table * sizeof(Place_Table) % alignof(Entree) == 0);
            b.Table = static_cast<Place_Table*>(b.Bloc->Debut());
            b.Entrees = reinterpret_cast<Entree*>(b.Table + Taille_Table);
        }
        return b;
    }

    Brouillon& Brouillon_Etape_2(unsigned fil, std::size_t plus_grande) {
        Brouillon& b = Brouillons[fil];
        if (b.Marques == nullptr) {
            const std::size_t octets = (2 * Mots_Marque + plus_grande) * sizeof(std::uint64_t);
            void* debut = nullptr;
            if (b.Bloc && octets <= Octets_Etape_1()) {
                debut = b.Bloc->Debut();
            } else {
                debut = b.Bloc_Etape_2.emplace(octets, Pages_Travail::Toutes).Debut();
            }
            b.Marques = static_cast<std::uint64_t*>(debut);
            b.Partages = b.Marques + 2 * Mots_Marque;
        }
        return b;
    }

    // The run's edges written out as records, placed by partition after those of the runs placed
    // before.
    void Place(std::size_t m, Brouillon& b, std::size_t nb_entrees) {
        Bases[m] = Fin_Enregistrements.fetch_add(nb_entrees, std::memory_order_relaxed);
        std::uint64_t* const cible = Enregistrements.Donnees() + Bases[m];
        std::uint32_t* const debuts = &Debuts[m * (Nb_Partitions + 1)];
        std::uint32_t* const places = b.Comptes.data();
        std::uint32_t place = 0;
        for (std::size_t p = 0; p < Nb_Partitions; ++p) {
            debuts[p] = place;
            place += std::exchange(places[p], place);
        }
        debuts[Nb_Partitions] = place;
        const Entree* const entrees = b.Entrees;
        const unsigned bits = Bits, decalage = Decalage_Partition;
        // By 2 x uses + same way.
        constexpr std::uint64_t Usage_De_Entree[8] = {0,
                                                      0,
                                                      Une_Fois << 32,
                                                      0,
                                                      Deux_Sens << 32,
                                                      Deux_Fois_Meme_Sens << 32,
                                                      Trois_Fois_Ou_Plus << 32,
                                                      Trois_Fois_Ou_Plus << 32};
        for (std::size_t e = 0; e < nb_entrees; ++e) {
            const Entree& x = entrees[e];
            const std::uint64_t enregistrement = ((x.Hachage << bits) >> (64 - Bits_Cle) << (64 - Bits_Cle)) |
                                                 Usage_De_Entree[2 * x.Usages + x.Meme_Sens] | x.Place;
            cible[places[x.Hachage >> decalage >> 1]++] = enregistrement;
        }
        std::fill(b.Comptes.begin(), b.Comptes.end(), 0);
    }

    // What Apparie_Morceau's `ajoute` leaves: the whole search, from the first place it looks at,
    // with the ends compared by Cle either way.
    [[gnu::noinline]] void Ajoute_Plus_Loin(Brouillon& b, std::size_t& nb_entrees, std::size_t debut_table,
                                            std::uint64_t h, std::uint32_t u, std::uint8_t retour,
                                            const Point3D& de, const Point3D& vers) const {
        Place_Table* const table = b.Table;
        Entree* const entrees = b.Entrees;
        for (std::size_t i = h & (Taille_Table - 1);; i = (i + 1) & (Taille_Table - 1)) {
            const std::size_t e = table[i];
            if (e == 0) {
                table[i] = static_cast<Place_Table>(nb_entrees - debut_table + 1);
                entrees[nb_entrees++] = {h, u, retour, 1, 0};
                ++b.Comptes[Partition_De(h)];
                return;
            }
            Entree& x = entrees[debut_table + e - 1];
            if (x.Hachage != h) {
                continue;
            }
            const Point3D& x_de = Sommets[x.Place];
            const Point3D& x_vers = Sommets[x.Place + 1 - 3 * x.Retour];
            bool meme_sens = false;
            if (!(Memes_Bits(x_de, vers) && Memes_Bits(x_vers, de))) {
                const Cle_Sommet cle_de = Cle(x_de), cle_vers = Cle(x_vers);
                if (!(Egaux(cle_de, Cle(vers)) && Egaux(cle_vers, Cle(de)))) {
                    if (!(Egaux(cle_de, Cle(de)) && Egaux(cle_vers, Cle(vers)))) {
                        continue; // another edge with the same hash
                    }
                    meme_sens = true;
                }
            }
            x.Meme_Sens = x.Usages == 1 ? meme_sens : x.Meme_Sens;
            x.Usages += x.Usages < 3;
            return;
        }
    }

    void Apparie_Morceau(std::size_t m, unsigned fil,
                         const std::function<void(std::size_t, std::size_t)>& avant_bloc) {
        Brouillon& b = Brouillon_Etape_1(fil);
        const std::size_t debut = m * Par_Morceau;
        const std::size_t fin = std::min(Facettes, debut + Par_Morceau);
        const Point3D* const sommets = Sommets;
        Place_Table* const table = b.Table;
        Entree* const entrees = b.Entrees;
        std::uint32_t* const comptes = b.Comptes.data();
        std::size_t nb_entrees = 0;
        std::size_t debut_table = 0; // the first edge of the block before, or of this one
        std::int64_t laissees = 0;
        const unsigned decalage = Decalage_Partition;

        // The use u (its end going back to the facet's first corner when `retour`), from `de` to
        // `vers`, of hash h: at the first place it looks at, a new edge of the run or the other
        // use of an edge run the other way (that of a well-wound mesh); anything else further on.
        const auto ajoute = [&](std::uint64_t h, std::uint32_t u, std::uint8_t retour, const Point3D& de,
                                const Point3D& vers) __attribute__((always_inline)) {
            const std::size_t i = h & (Taille_Table - 1);
            const std::size_t e = table[i];
            if (e == 0) {
                table[i] = static_cast<Place_Table>(nb_entrees - debut_table + 1);
                entrees[nb_entrees++] = {h, u, retour, 1, 0};
                ++comptes[h >> decalage >> 1];
                return;
            }
            Entree& x = entrees[debut_table + e - 1];
            if (x.Hachage == h && Memes_Bits(sommets[x.Place], vers) &&
                Memes_Bits(sommets[x.Place + 1 - 3 * x.Retour], de)) {
                x.Meme_Sens = x.Usages == 1 ? 0 : x.Meme_Sens;
                x.Usages += x.Usages < 3;
                return;
            }
            Ajoute_Plus_Loin(b, nb_entrees, debut_table, h, u, retour, de, vers);
        };

        std::size_t debut_bloc = 0; // the block's first edge in `entrees`
        for (std::size_t bloc = debut; bloc < fin; bloc += Facettes_Par_Bloc) {
            const std::size_t fin_bloc = std::min(fin, bloc + Facettes_Par_Bloc);
            avant_bloc(bloc, fin_bloc);
            for (std::size_t k = bloc; k < fin_bloc; ++k) {
                const Point3D& c0 = sommets[3 * k];
                const Point3D& c1 = sommets[3 * k + 1];
                const Point3D& c2 = sommets[3 * k + 2];
                const std::uint64_t h0 = Hache(c0), h1 = Hache(c1), h2 = Hache(c2);
                // Two corners at the same vertex have the same hash.
                if ((h0 == h1) | (h1 == h2) | (h2 == h0)) [[unlikely]] {
                    const Cle_Sommet k0 = Cle(c0), k1 = Cle(c1), k2 = Cle(c2);
                    if (Egaux(k0, k1) || Egaux(k1, k2) || Egaux(k2, k0)) {
                        ++laissees;
                        continue;
                    }
                }
                const auto u = static_cast<std::uint32_t>(3 * k);
                ajoute(h0 + h1, u, 0, c0, c1);
                ajoute(h1 + h2, u + 1, 0, c1, c2);
                ajoute(h2 + h0, u + 2, 1, c2, c0);
            }
            // The next block's table holds this block's edges used once: the facet beside each is
            // usually there.
            std::memset(table, 0, Taille_Table * sizeof *table);
            debut_table = debut_bloc;
            if (fin_bloc < fin) {
                for (std::size_t e = debut_bloc; e < nb_entrees; ++e) {
                    if (entrees[e].Usages == 1) {
                        std::size_t i = entrees[e].Hachage & (Taille_Table - 1);
                        while (table[i] != 0) {
                            i = (i + 1) & (Taille_Table - 1);
                        }
                        table[i] = static_cast<Place_Table>(e - debut_table + 1);
                    }
                }
            }
            debut_bloc = nb_entrees;
        }
        Place(m, b, nb_entrees);
        Ecrasees[m] = laissees;
    }

    // The records of one exact edge, debut[0..n), into `c`.
    void Compte_Arete(const std::uint64_t* debut, std::size_t n, Comptes_Aretes& c) const {
        int usages = 0;
        for (std::size_t i = 0; i < n; ++i) {
            usages += Usages_De(Usage_Morceau_De(debut[i]));
        }
        ++c.Aretes;
        c.Ouvertes += usages == 1;
        c.Non_Manifold += usages >= 3;
        if (usages == 2 && n == 1) {
            c.Mal_Orientees += Usage_Morceau_De(debut[0]) == Deux_Fois_Meme_Sens;
        } else if (usages == 2) {
            // Two uses, each alone in its run: the same way when they leave the same end.
            c.Mal_Orientees += Cle(Sommets[Place_De(debut[0])]) == Cle(Sommets[Place_De(debut[1])]);
        }
    }

    // Records debut[0..n): by their whole 30 bits first, which tell most apart without reading a
    // corner, then by their edge's ends.
    void Compte_Groupe(std::uint64_t* debut, std::size_t n, Comptes_Aretes& c) const {
        if (n <= 16) {
            for (std::size_t i = 1; i < n; ++i) {
                const std::uint64_t x = debut[i];
                std::size_t j = i;
                for (; j > 0 && Cle_De(debut[j - 1]) > Cle_De(x); --j) {
                    debut[j] = debut[j - 1];
                }
                debut[j] = x;
            }
        } else {
            std::sort(debut, debut + n,
                      [](std::uint64_t x, std::uint64_t y) { return Cle_De(x) < Cle_De(y); });
        }
        const auto arete = [this](std::uint64_t e) { return Arete_De(Sommets, Place_De(e)); };
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && Cle_De(debut[j]) == Cle_De(debut[i])) {
                ++j;
            }
            if (j - i == 1) {
                Compte_Arete(debut + i, 1, c);
                i = j;
                continue;
            }
            if (j - i > 2) {
                std::sort(debut + i, debut + j,
                          [&](std::uint64_t x, std::uint64_t y) { return arete(x) < arete(y); });
            }
            for (std::size_t k = i; k < j;) {
                std::size_t l = k + 1;
                while (l < j && arete(debut[l]) == arete(debut[k])) {
                    ++l;
                }
                Compte_Arete(debut + k, l - k, c);
                k = l;
            }
            i = j;
        }
    }

    std::size_t Taille_Partition(std::size_t p) const {
        std::size_t n = 0;
        for (std::size_t m = 0; m < Nb_Morceaux; ++m) {
            const std::uint32_t* debuts = &Debuts[m * (Nb_Partitions + 1) + p];
            n += debuts[1] - debuts[0];
        }
        return n;
    }

    // Partition p's records of every run. A record whose first Bits_Marque bits of hash no other
    // record of the partition has is an edge of its own, counted by its use; the others (a few,
    // for a partition of some thousands) are ordered by their whole 30 bits and told apart there.
    Comptes_Aretes Compte_Partition(std::size_t p, unsigned fil, std::size_t plus_grande) {
        Brouillon& b = Brouillon_Etape_2(fil, plus_grande);
        std::uint64_t* const vus = b.Marques;
        std::uint64_t* const doubles = vus + Mots_Marque;
        std::memset(vus, 0, 2 * Mots_Marque * sizeof *vus);
        const auto morceau = [&](std::size_t m) {
            const std::uint32_t* debuts = &Debuts[m * (Nb_Partitions + 1) + p];
            const std::uint64_t* source = Enregistrements.Donnees() + Bases[m];
            return std::pair{source + debuts[0], source + debuts[1]};
        };
        for (std::size_t m = 0; m < Nb_Morceaux; ++m) {
            for (auto [e, fin] = morceau(m); e < fin; ++e) {
                const std::uint64_t marque = *e >> (64 - Bits_Marque);
                const std::uint64_t bit = std::uint64_t{1} << (marque & 63);
                doubles[marque >> 6] |= vus[marque >> 6] & bit;
                vus[marque >> 6] |= bit;
            }
        }
        std::int64_t par_usage[4] = {0, 0, 0, 0};
        std::uint64_t* const partages = b.Partages;
        std::size_t nb_partages = 0;
        for (std::size_t m = 0; m < Nb_Morceaux; ++m) {
            for (auto [e, fin] = morceau(m); e < fin; ++e) {
                const std::uint64_t marque = *e >> (64 - Bits_Marque);
                if ((doubles[marque >> 6] >> (marque & 63)) & 1) {
                    partages[nb_partages++] = *e;
                } else {
                    ++par_usage[Usage_Morceau_De(*e)];
                }
            }
        }
        Comptes_Aretes c;
        c.Aretes = par_usage[0] + par_usage[1] + par_usage[2] + par_usage[3];
        c.Ouvertes = par_usage[Une_Fois];
        c.Mal_Orientees = par_usage[Deux_Fois_Meme_Sens];
        c.Non_Manifold = par_usage[Trois_Fois_Ou_Plus];
        Compte_Groupe(partages, nb_partages, c);
        return c;
    }
};

Appariement_Aretes::Appariement_Aretes(const Vue_Facettes& facettes, std::size_t par_morceau, unsigned fils)
    : etat_(std::make_unique<Etat>(facettes, par_morceau, fils)) {}

Appariement_Aretes::~Appariement_Aretes() = default;

std::size_t Appariement_Aretes::Nb_Morceaux() const noexcept {
    return etat_->Nb_Morceaux;
}

void Appariement_Aretes::Apparie_Morceau(std::size_t m, unsigned fil,
                                         const std::function<void(std::size_t, std::size_t)>& avant_bloc) {
    etat_->Apparie_Morceau(m, fil, avant_bloc);
}

Comptes_Aretes Appariement_Aretes::Termine(Equipe_Fils& equipe) {
    Etat& e = *etat_;
    std::size_t plus_grande = 0;
    for (std::size_t p = 0; p < e.Nb_Partitions; ++p) {
        plus_grande = std::max(plus_grande, e.Taille_Partition(p));
    }
    std::vector<Comptes_Aretes> par_partition(e.Nb_Partitions);
    equipe.Execute(e.Nb_Partitions, [&](std::size_t p, unsigned fil) {
        par_partition[p] = e.Compte_Partition(p, fil, plus_grande);
    });
    Comptes_Aretes r;
    for (const Comptes_Aretes& c : par_partition) {
        r.Aretes += c.Aretes;
        r.Ouvertes += c.Ouvertes;
        r.Non_Manifold += c.Non_Manifold;
        r.Mal_Orientees += c.Mal_Orientees;
    }
    for (const std::int64_t n : e.Ecrasees) {
        r.Facettes_Ecrasees += n;
    }
    return r;
}
