#include "model/Statistiques/Aretes.h"

#include "model/Statistiques/Repartition.h"
#include "model/Statistiques/Travail_Parallele.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <utility>
#include <vector>

namespace {

// Runs of facets: at least this many, at most this many runs (the placing pass keeps one row of
// partition counters per run).
constexpr std::size_t Facettes_Par_Morceau_Min = 16384;
constexpr std::size_t Morceaux_Max = 256;
// Edge uses per partition aimed at: its ordering then stays in the core's own cache.
constexpr std::size_t Usages_Par_Partition = 4096;
constexpr unsigned Bits_Max = 16;
// How far ahead of the use being matched its facet's corners are asked for.
constexpr std::size_t Avance = 32;

// The finaliser of MurmurHash3: every input bit moves about half of the output bits.
constexpr std::uint64_t Melange(std::uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

struct Cle_Sommet {
    std::uint64_t x, y, z;
    friend auto operator<=>(const Cle_Sommet&, const Cle_Sommet&) = default;
};

// The coordinates' bits, -0 made +0 (adding +0 does it and changes no other value).
Cle_Sommet Cle(const Point3D& p) noexcept {
    return {std::bit_cast<std::uint64_t>(p.X + 0.0), std::bit_cast<std::uint64_t>(p.Y + 0.0),
            std::bit_cast<std::uint64_t>(p.Z + 0.0)};
}

// Three independent products (each odd multiplier is a bijection), mixed once: without the mix, a
// sign change of one coordinate would flip a single bit, and the edges of a symmetric part would
// share their hashes.
std::uint64_t Hache(const Cle_Sommet& c) noexcept {
    return Melange((c.x * 0x9e3779b97f4a7c15ULL) ^ std::rotl(c.y * 0xbf58476d1ce4e5b9ULL, 21) ^
                   std::rotl(c.z * 0x94d049bb133111ebULL, 42));
}

// An edge's hash, the same for both directions: its top bits choose the partition, its low 32 bits
// travel with the use and order the partition's uses.
std::uint64_t Hache_Arete(std::uint64_t h1, std::uint64_t h2) noexcept {
    return h1 + h2;
}

// An edge by its two ends, the smaller first.
struct Cle_Arete {
    Cle_Sommet Petit, Grand;
    friend auto operator<=>(const Cle_Arete&, const Cle_Arete&) = default;
};

// One use of an edge: the edge, and whether it runs from the smaller end to the larger.
struct Usage_Arete {
    Cle_Arete Arete;
    bool Montant;
};

// The use named by the place u of the corner it leaves (3k + i for facet k's corner i).
Usage_Arete Usage_De(const Point3D* sommets, std::uint32_t u) noexcept {
    const Cle_Sommet de = Cle(sommets[u]);
    const Cle_Sommet vers = Cle(sommets[u % 3 == 2 ? u - 2 : u + 1]);
    const bool montant = de < vers;
    return {{montant ? de : vers, montant ? vers : de}, montant};
}

// The low bits of the edge's hash that order the uses of a partition: 2 x 12 bits, sorted in two
// stable counting passes. Uses that share them are told apart by their edges.
constexpr unsigned Bits_Tri = 12;
constexpr std::uint64_t Masque_Tri = (std::uint64_t{1} << (2 * Bits_Tri)) - 1;

std::uint64_t Ordre_De(std::uint64_t usage) noexcept {
    return (usage >> 32) & Masque_Tri;
}

// Over this many uses (one edge shared by that many facets), a partition is ordered in place, by
// comparisons, rather than through scratch storage of its size.
constexpr std::size_t Partition_Grande = std::size_t{1} << 16;

// Scratch storage of one thread, kept from one partition to the next.
struct Brouillon {
    std::vector<std::uint64_t> Tries, Autres;
    std::vector<std::uint32_t> Comptes;
};

// The uses debut[0..n) in the order of Ordre_De: in Brouillon::Tries after two stable counting
// passes, or, for a partition over Partition_Grande, where they are. Returns where they are.
std::uint64_t* Trie(std::uint64_t* debut, std::size_t n, Brouillon& b) {
    if (n > Partition_Grande) {
        std::sort(debut, debut + n,
                  [](std::uint64_t x, std::uint64_t y) { return Ordre_De(x) < Ordre_De(y); });
        return debut;
    }
    b.Tries.resize(n);
    b.Autres.resize(n);
    b.Comptes.resize(std::size_t{1} << Bits_Tri);
    const std::uint64_t* source = debut;
    std::uint64_t* cibles[2] = {b.Autres.data(), b.Tries.data()};
    for (unsigned passe = 0; passe < 2; ++passe) {
        const unsigned decalage = 32 + passe * Bits_Tri;
        const std::uint64_t masque = (std::uint64_t{1} << Bits_Tri) - 1;
        std::fill(b.Comptes.begin(), b.Comptes.end(), 0);
        for (std::size_t i = 0; i < n; ++i) {
            ++b.Comptes[(source[i] >> decalage) & masque];
        }
        std::uint32_t place = 0;
        for (std::uint32_t& c : b.Comptes) {
            place += std::exchange(c, place);
        }
        std::uint64_t* cible = cibles[passe];
        for (std::size_t i = 0; i < n; ++i) {
            cible[b.Comptes[(source[i] >> decalage) & masque]++] = source[i];
        }
        source = cible;
    }
    return b.Tries.data();
}

// Adds to `c` the edges of the uses debut[0..n), which share their ordering bits: sorted by edge,
// each run of one edge is one edge.
void Compte_Groupe(const Point3D* sommets, std::uint64_t* debut, std::size_t n, Comptes_Aretes& c) {
    const auto arete = [sommets](std::uint64_t usage) {
        return Usage_De(sommets, static_cast<std::uint32_t>(usage)).Arete;
    };
    std::sort(debut, debut + n, [&](std::uint64_t x, std::uint64_t y) { return arete(x) < arete(y); });
    for (std::size_t i = 0; i < n;) {
        const Usage_Arete premier = Usage_De(sommets, static_cast<std::uint32_t>(debut[i]));
        std::size_t j = i + 1;
        int montants = premier.Montant;
        for (; j < n; ++j) {
            const Usage_Arete autre = Usage_De(sommets, static_cast<std::uint32_t>(debut[j]));
            if (autre.Arete != premier.Arete) {
                break;
            }
            montants += autre.Montant;
        }
        const std::size_t usages = j - i;
        ++c.Aretes;
        c.Ouvertes += usages == 1;
        c.Non_Manifold += usages >= 3;
        c.Mal_Orientees += usages == 2 && montants != 1;
        i = j;
    }
}

struct Decoupage {
    std::size_t Facettes_Par_Morceau = 0;
    std::size_t Nb_Morceaux = 0;
    unsigned Bits = 0;
};

Decoupage Decoupe(std::size_t facettes) {
    Decoupage d;
    d.Facettes_Par_Morceau = std::max(Facettes_Par_Morceau_Min, (facettes + Morceaux_Max - 1) / Morceaux_Max);
    d.Nb_Morceaux = (facettes + d.Facettes_Par_Morceau - 1) / d.Facettes_Par_Morceau;
    while (d.Bits < Bits_Max && ((3 * facettes) >> d.Bits) > Usages_Par_Partition) {
        ++d.Bits;
    }
    return d;
}

} // namespace

Comptes_Aretes Compte_Aretes(const Vue_Facettes& f) {
    Comptes_Aretes r;
    const std::size_t facettes = f.Completes;
    if (facettes == 0) {
        return r;
    }
    const Point3D* const sommets = f.Sommets;
    const Decoupage d = Decoupe(facettes);
    // A use is named by 32 bits: 3 x facettes stays below 2^32 for any mesh that fits in memory
    // (the mesh's own indexes keep it below 2^31).

    // Every use of an edge by a facet, spread by the edge's hash: the low 32 bits of that hash, then
    // the place of the corner it leaves in Sommets (facet k's edge from corner i to corner i + 1
    // modulo 3 is 3k + i).
    std::vector<std::int64_t> ecrasees(d.Nb_Morceaux);
    Repartition<std::uint64_t> usages = Repartit<
        std::uint64_t>(d.Nb_Morceaux, d.Bits, [&](std::size_t m, auto&& donne) {
        const std::size_t debut = m * d.Facettes_Par_Morceau;
        const std::size_t fin = std::min(facettes, debut + d.Facettes_Par_Morceau);
        std::int64_t laissees = 0;
        for (std::size_t k = debut; k < fin; ++k) {
            const Cle_Sommet c[3] = {Cle(sommets[3 * k]), Cle(sommets[3 * k + 1]), Cle(sommets[3 * k + 2])};
            if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) {
                ++laissees;
                continue;
            }
            const std::uint64_t h[3] = {Hache(c[0]), Hache(c[1]), Hache(c[2])};
            for (std::size_t i = 0; i < 3; ++i) {
                const std::uint64_t hachage = Hache_Arete(h[i], h[(i + 1) % 3]);
                donne(hachage, (hachage << 32) | (3 * k + i));
            }
        }
        ecrasees[m] = laissees;
    });

    // Each partition alone: its uses ordered by more bits of their hash, so that the uses of one
    // edge come together; then each group of uses that share those bits counted by exact edge.
    std::vector<Brouillon> brouillons(Fils_Maximum());
    std::vector<Comptes_Aretes> par_partition(usages.Debuts.size() - 1);
    Execute_Taches(par_partition.size(), [&](std::size_t p, unsigned fil) {
        Brouillon& b = brouillons[fil];
        const std::size_t debut = usages.Debuts[p], n = usages.Debuts[p + 1] - debut;
        std::uint64_t* const tries = Trie(usages.Elements.Donnees() + debut, n, b);
        Comptes_Aretes c;
        std::size_t avance = 0;
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && Ordre_De(tries[j]) == Ordre_De(tries[i])) {
                ++j;
            }
            // The corners of the uses a little further on asked for now, to be there when needed.
            for (; avance < std::min(n, j + Avance); ++avance) {
                const auto u = static_cast<std::uint32_t>(tries[avance]);
                __builtin_prefetch(&sommets[u - u % 3]);
                __builtin_prefetch(&sommets[u - u % 3 + 2]);
            }
            if (j - i == 1) {
                ++c.Aretes; // alone with its bits: an edge used once
                ++c.Ouvertes;
            } else if (j - i == 2) {
                const Usage_Arete x = Usage_De(sommets, static_cast<std::uint32_t>(tries[i]));
                const Usage_Arete y = Usage_De(sommets, static_cast<std::uint32_t>(tries[i + 1]));
                if (x.Arete == y.Arete) {
                    ++c.Aretes;
                    c.Mal_Orientees += x.Montant == y.Montant;
                } else {
                    c.Aretes += 2;
                    c.Ouvertes += 2;
                }
            } else {
                Compte_Groupe(sommets, tries + i, j - i, c);
            }
            i = j;
        }
        par_partition[p] = c;
    });
    for (const Comptes_Aretes& c : par_partition) {
        r.Aretes += c.Aretes;
        r.Ouvertes += c.Ouvertes;
        r.Non_Manifold += c.Non_Manifold;
        r.Mal_Orientees += c.Mal_Orientees;
    }
    for (const std::int64_t n : ecrasees) {
        r.Facettes_Ecrasees += n;
    }
    return r;
}
