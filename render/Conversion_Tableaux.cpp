/*
 * Converts facets into float arrays of positions and normals and, on request, into 32-bit indices
 * that share corners. Remplit_Tableaux cuts the facets into contiguous slices and Remplit_Tranche
 * converts each, the first on the calling thread. Every slice writes at offsets fixed by its facet
 * numbers and keeps its own record of recent corners, so the threads need no lock and corners are
 * shared only within a slice. The helpers are joined before the return, when the arrays are
 * complete.
 */
#include "render/Conversion_Tableaux.h"

#include "model/Grandes_Pages.h"
#include "render/Sommets_Recents.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Below this many facets per slice a thread costs more than it saves.
constexpr std::int64_t Facettes_Par_Tranche_Min = 1 << 16;
constexpr unsigned Tranches_Max = 8;

// Only `indices` is tested before both index arrays are written, so `lignes` must be non-null
// whenever `indices` is.
struct Tableaux_Cibles {
    float* positions;
    float* normales;
    std::uint32_t* indices;
    std::uint32_t* lignes;
};

void Remplit_Tranche(Tableaux_Cibles t, const Point3D* s, const Point3D* n, std::int64_t a, std::int64_t b) {
    float* positions = t.positions + Flottants_Par_Facette * static_cast<std::size_t>(a);
    float* normales = t.normales + Flottants_Par_Facette * static_cast<std::size_t>(a);
    std::uint32_t* indices = t.indices == nullptr ? nullptr : t.indices + 3 * a;
    std::uint32_t* lignes = t.lignes == nullptr ? nullptr : t.lignes + 6 * a;
    Sommets_Recents recents;
    for (std::int64_t i = a; i < b; ++i) {
        const float nx = static_cast<float>(n[i].X);
        const float ny = static_cast<float>(n[i].Y);
        const float nz = static_cast<float>(n[i].Z);
        const bool partage = Normale_Ordinaire(nx, ny, nz);
        std::array<std::uint32_t, 3> coins{};
        for (int j = 0; j < 3; ++j) {
            const Point3D& P = s[3 * i + j];
            const std::array<float, 3> p{static_cast<float>(P.X), static_cast<float>(P.Y),
                                         static_cast<float>(P.Z)};
            // Corner 2 of facet 5 is vertex 17. Its position and normal are written even when an
            // earlier vertex is named instead, so numbers depend on the facet alone.
            const auto numero = static_cast<std::uint32_t>(3 * i + j);
            *positions++ = p[0];
            *positions++ = p[1];
            *positions++ = p[2];
            *normales++ = nx;
            *normales++ = ny;
            *normales++ = nz;
            if (t.indices == nullptr) {
                continue;
            }
            // Under such a normal the corner is neither looked up nor remembered, so no other
            // facet can name it.
            if (!partage) {
                coins[j] = numero;
            } else if (j < 2) {
                coins[j] = recents.Cherche_Ou_Retient(p, numero);
            } else {
                // The last corner carries the facet's own lighting.
                recents.Retient(p, numero);
                coins[j] = numero;
            }
        }
        if (t.indices == nullptr) {
            continue;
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
}

} // namespace

void Remplit_Tableaux(float* positions, float* normales, std::uint32_t* indices, std::uint32_t* lignes,
                      const Geometrie& G, std::int64_t d) {
    if (d <= 0) {
        return;
    }
    const Tableaux_Cibles t{positions, normales, indices, lignes};
    const Point3D* s = G.Sommets.Donnees();
    const Point3D* n = G.Normales.Donnees();
    const auto coeurs =
        static_cast<std::int64_t>(std::clamp(std::thread::hardware_concurrency(), 1U, Tranches_Max));
    // 200000 facets give 3 slices if there are as many cores; 50000 give 0, raised to 1.
    const std::int64_t tranches = std::clamp<std::int64_t>(d / Facettes_Par_Tranche_Min, 1, coeurs);
    if (tranches == 1) {
        Remplit_Tranche(t, s, n, 0, d);
        return;
    }
    const std::size_t octets = static_cast<std::size_t>(d) * Flottants_Par_Facette * sizeof(float);
    Conseille_Grandes_Pages(positions, octets);
    Conseille_Grandes_Pages(normales, octets);
    if (indices != nullptr) {
        Conseille_Grandes_Pages(indices, static_cast<std::size_t>(d) * 3 * sizeof(std::uint32_t));
        Conseille_Grandes_Pages(lignes, static_cast<std::size_t>(d) * 6 * sizeof(std::uint32_t));
    }
    std::vector<std::thread> aides;
    // Multiplying before dividing makes the last bound exactly d: 200000 facets in 3 slices split
    // at 66666 and 133333, without gap or overlap.
    const auto borne = [&](std::int64_t k) { return d * k / tranches; };
    try {
        // If a start fails, `aides` holds just the running helpers: with one running, the handler
        // converts from borne(2) to d.
        aides.reserve(static_cast<std::size_t>(tranches - 1));
        for (std::int64_t k = 1; k < tranches; ++k) {
            aides.emplace_back(Remplit_Tranche, t, s, n, borne(k), borne(k + 1));
        }
    } catch (const std::exception&) {
        // No thread to be had: the slices not started are converted here.
        Remplit_Tranche(t, s, n, borne(static_cast<std::int64_t>(aides.size()) + 1), d);
    }
    Remplit_Tranche(t, s, n, 0, borne(1));
    for (std::thread& aide : aides) {
        // Destroying a thread still joinable would end the program.
        aide.join();
    }
}
