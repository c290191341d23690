#include "render/Conversion_Compacte.h"

#include "render/Sommets_Recents.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <thread>

namespace {

// As in Conversion_Tableaux: below this many facets a slice costs a thread more than it saves.
constexpr std::int64_t Facettes_Par_Tranche_Min = 1 << 16;
constexpr unsigned Tranches_Max = 8;

struct Cibles {
    Sommet_Compact* sommets;
    std::uint16_t* indices;
    std::uint16_t* lignes;
};

// What a slice wrote: its vertices from sommets + 3a on, and its blocks, with their first vertices
// counted from there.
struct Tranche {
    std::int64_t sommets = 0;
    std::vector<Bloc_Compact> blocs;
};

void Remplit_Tranche(Cibles t, const Point3D* s, const Point3D* n, std::int64_t a, std::int64_t b,
                     Tranche& r) {
    Sommet_Compact* const debut = t.sommets + 3 * a;
    Sommet_Compact* sommet = debut;
    std::uint16_t* indices = t.indices + 3 * a;
    std::uint16_t* lignes = t.lignes + 6 * a;
    Sommets_Recents recents;
    std::int64_t bloc = 0; // first vertex of the current block, counted from `debut`
    r.blocs.push_back({a, 0, 0});
    const auto nouveau = [&](const std::array<float, 3>& p, const std::array<float, 3>& normale) {
        *sommet = Sommet_Compact{{p[0], p[1], p[2]}, {normale[0], normale[1], normale[2]}};
        return static_cast<std::uint32_t>((sommet++ - debut) - bloc);
    };
    for (std::int64_t i = a; i < b; ++i) {
        if ((sommet - debut) - bloc > Sommets_Par_Bloc_Max - 3) {
            // The facet may need three vertices more: a new block, whose corners share nothing
            // with the one before.
            r.blocs.back().nombre_sommets = (sommet - debut) - bloc;
            bloc = sommet - debut;
            r.blocs.push_back({i, bloc, 0});
            recents = Sommets_Recents{};
        }
        const std::array<float, 3> normale{static_cast<float>(n[i].X), static_cast<float>(n[i].Y),
                                           static_cast<float>(n[i].Z)};
        const bool partage = Normale_Ordinaire(normale[0], normale[1], normale[2]);
        std::array<std::uint16_t, 3> coins{};
        for (int j = 0; j < 3; ++j) {
            const Point3D& P = s[3 * i + j];
            const std::array<float, 3> p{static_cast<float>(P.X), static_cast<float>(P.Y),
                                         static_cast<float>(P.Z)};
            const std::uint32_t vu = partage && j < 2 ? recents.Cherche(p) : Sommets_Recents::Aucun;
            if (vu != Sommets_Recents::Aucun) {
                coins[j] = static_cast<std::uint16_t>(vu);
                continue;
            }
            // The last corner carries the facet's own lighting.
            const std::uint32_t v = nouveau(p, normale);
            coins[j] = static_cast<std::uint16_t>(v);
            if (partage) {
                recents.Retient(p, v);
            }
        }
        *indices++ = coins[0];
        *indices++ = coins[1];
        *indices++ = coins[2];
        // The outline's three segments in the order of its loop, each ending at its provoking vertex.
        *lignes++ = coins[0];
        *lignes++ = coins[1];
        *lignes++ = coins[1];
        *lignes++ = coins[2];
        *lignes++ = coins[2];
        *lignes++ = coins[0];
    }
    r.blocs.back().nombre_sommets = (sommet - debut) - bloc;
    r.sommets = sommet - debut;
}

} // namespace

Disposition_Compacte Remplit_Compact(Sommet_Compact* sommets, std::uint16_t* indices, std::uint16_t* lignes,
                                     const Geometrie& G, std::int64_t d) {
    const Cibles t{sommets, indices, lignes};
    const Point3D* s = G.Sommets.Donnees();
    const Point3D* n = G.Normales.Donnees();
    const auto coeurs =
        static_cast<std::int64_t>(std::clamp(std::thread::hardware_concurrency(), 1U, Tranches_Max));
    const std::int64_t nombre = std::clamp<std::int64_t>(d / Facettes_Par_Tranche_Min, 1, coeurs);
    const auto borne = [&](std::int64_t k) { return d * k / nombre; };
    std::vector<Tranche> tranches(static_cast<std::size_t>(nombre));
    std::vector<std::exception_ptr> echecs(static_cast<std::size_t>(nombre));
    const auto remplit = [&](std::int64_t k) {
        try {
            Remplit_Tranche(t, s, n, borne(k), borne(k + 1), tranches[static_cast<std::size_t>(k)]);
        } catch (...) {
            echecs[static_cast<std::size_t>(k)] = std::current_exception();
        }
    };
    std::vector<std::thread> aides;
    std::int64_t lancees = 1;
    try {
        aides.reserve(static_cast<std::size_t>(nombre - 1));
        for (; lancees < nombre; ++lancees) {
            aides.emplace_back(remplit, lancees);
        }
    } catch (const std::exception&) {
        // No thread to be had: the slices not started are converted here, in turn.
    }
    remplit(0);
    for (std::int64_t k = lancees; k < nombre; ++k) {
        remplit(k);
    }
    for (std::thread& aide : aides) {
        aide.join();
    }
    for (const std::exception_ptr& e : echecs) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
    // Each slice's vertices moved down after the previous ones; its indices count from its blocks'
    // first vertices and stay as they are.
    Disposition_Compacte r;
    for (std::int64_t k = 0; k < nombre; ++k) {
        const Tranche& tranche = tranches[static_cast<std::size_t>(k)];
        std::memmove(static_cast<void*>(sommets + r.nombre_sommets), sommets + 3 * borne(k),
                     static_cast<std::size_t>(tranche.sommets) * sizeof(Sommet_Compact));
        for (Bloc_Compact b : tranche.blocs) {
            b.premier_sommet += r.nombre_sommets;
            r.blocs.push_back(b);
        }
        r.nombre_sommets += tranche.sommets;
    }
    return r;
}
