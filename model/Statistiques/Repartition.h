#pragma once
// Items spread over 2^bits partitions by the top bits of a 64-bit hash, so that each partition can
// then be worked on alone, by any thread. Two passes over fixed runs of items, one counting and one
// placing, keep inside each partition the order in which the runs give their items: the result
// depends on the items alone, not on the threads.

#include "model/Statistiques/Tampon_Travail.h"
#include "model/Statistiques/Travail_Parallele.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t Partition_De(std::uint64_t hachage, unsigned bits) noexcept {
    return bits == 0 ? 0 : static_cast<std::size_t>(hachage >> (64 - bits));
}

// The partitions, one after the other in `Elements`: partition p is Elements[Debuts[p]] up to
// Elements[Debuts[p + 1]] (excluded).
template <class T> struct Repartition {
    Tampon_Travail<T> Elements;
    std::vector<std::size_t> Debuts;
};

// `parcours(morceau, donne)` calls donne(hachage, valeur) for each item of run `morceau` (of
// 0..nb_morceaux-1), the same items in the same order each time it is called; fewer than 2^32
// items in all.
template <class T, class Parcours>
Repartition<T> Repartit(std::size_t nb_morceaux, unsigned bits, const Parcours& parcours) {
    const std::size_t nb_partitions = std::size_t{1} << bits;
    // Row of run m: how many of its items go to each partition, then where its first one goes.
    Tampon_Travail<std::uint32_t> places(nb_morceaux * nb_partitions);
    Execute_Taches(nb_morceaux, [&](std::size_t m, unsigned) {
        std::uint32_t* ligne = &places[m * nb_partitions];
        parcours(m, [&](std::uint64_t hachage, const T&) { ++ligne[Partition_De(hachage, bits)]; });
    });
    std::vector<std::size_t> debuts(nb_partitions + 1);
    std::uint32_t total = 0;
    for (std::size_t p = 0; p < nb_partitions; ++p) {
        debuts[p] = total;
        for (std::size_t m = 0; m < nb_morceaux; ++m) {
            const std::uint32_t compte = places[m * nb_partitions + p];
            places[m * nb_partitions + p] = total;
            total += compte;
        }
    }
    debuts[nb_partitions] = total;
    Repartition<T> r{Tampon_Travail<T>(total), std::move(debuts)};
    Execute_Taches(nb_morceaux, [&](std::size_t m, unsigned) {
        std::uint32_t* ligne = &places[m * nb_partitions];
        T* elements = r.Elements.Donnees();
        parcours(m, [&](std::uint64_t hachage, const T& valeur) {
            elements[ligne[Partition_De(hachage, bits)]++] = valeur;
        });
    });
    return r;
}
