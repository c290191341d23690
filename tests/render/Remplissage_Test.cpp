// The vertex arrays of a frame: every float is the mesh's value, each facet keeps its own last
// corner, and every shared corner names an earlier vertex at exactly the same position, whatever
// slices the conversion was split into.

#include "render/Conversion_Tableaux.h"
#include "tests/render/Maillages_Remplissage.h"
#include "tests/render/Montage_Rendu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

namespace {

// A normal whose corners may be shared: finite, and not near zero.
bool Ordinaire(const Point3D& N) {
    // The largest component decides, so one clear component is enough. The finite checks come
    // first because a NaN would make the result of std::max depend on the order of its arguments.
    return std::isfinite(N.X) && std::isfinite(N.Y) && std::isfinite(N.Z) &&
           std::max({std::fabs(N.X), std::fabs(N.Y), std::fabs(N.Z)}) > 1e-9;
}

// Works on bits, so that -0 and 0 differ and a NaN equals its own copy.
bool Memes_Bits(const float* a, const float* b) {
    return std::memcmp(a, b, 3 * sizeof(float)) == 0;
}

// The float arrays keep three slots per facet, corner j of facet f at 3 * f + j, shared or not.
// Sharing shows only in the indices, where a corner may name an earlier slot instead of its own.
TEST(Remplissage, ChaqueCoinPartageNommeUnSommetDeMemePosition) {
    struct Cas {
        const char* nom;
        std::vector<Facette> facettes;
        // As each facet names its own last corner, the share cannot fall below 1/3; 0.5 allows 1.5
        // vertices per facet.
        double part_max_sommets_distincts; // of 3 per facet
    };
    const Cas cas[] = {
        {"a grid in one slice", Grille_Carres(40, 40, [](int, int) { return 0.0; }), 0.5},
        {"a grid in several slices",
         Grille_Carres(300, 400, [](int i, int j) { return std::sin(i * 0.1 + j); }), 0.5},
        // -0 and 0 are different bits; 1 and 1 + 1e-12 are the same float.
        {"signed zeros, values equal as floats",
         Grille_Carres(30, 30,
                       [](int i, int j) { return (i + j) % 2 == 0 ? -0.0 : (j % 3 == 0 ? 1.0 : 1 + 1e-12); }),
         0.5},
        {"no shared position", Soupe(3000), 1.0},
        {"zero, tiny, huge, infinite and NaN normals shared with nothing",
         [] {
             auto g = Grille_Carres(20, 20, [](int, int) { return 1.0; });
             const double inf = std::numeric_limits<double>::infinity();
             const Point3D normales[] = {{0, 0, 0}, {1e-30, 0, 0}, {0, 0, 1e300}, {inf, 0, 0}, {0, NAN, 1}};
             // Only even facets get an odd normal, so each has ordinary neighbours in the list
             // whose corners it could wrongly be joined to.
             for (std::size_t k = 0; k < g.size(); k += 2) {
                 g[k].N = normales[(k / 2) % std::size(normales)];
             }
             return g;
         }(),
         0.9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Donne_Piece(c.facettes);
        const Geometrie& G = Piece.Geometrie;
        const auto d = static_cast<std::int64_t>(c.facettes.size());
        // Slots start as NaN and indices as UINT32_MAX, so whatever the conversion leaves
        // unwritten fails a comparison below instead of passing as a plausible zero.
        std::vector<float> positions(static_cast<std::size_t>(9 * d), NAN), normales(positions);
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(3 * d), UINT32_MAX);
        std::vector<std::uint32_t> lignes(static_cast<std::size_t>(6 * d), UINT32_MAX);
        Remplit_Tableaux(positions.data(), normales.data(), indices.data(), lignes.data(), G, d);

        std::set<std::uint32_t> distincts;
        for (std::int64_t f = 0; f < d; ++f) {
            const Point3D& N = G.Normales[f];
            for (int j = 0; j < 3; ++j) {
                const auto v = static_cast<std::size_t>(3 * f + j);
                const Point3D& P = G.Sommets[3 * f + j];
                const float attendu[] = {static_cast<float>(P.X), static_cast<float>(P.Y),
                                         static_cast<float>(P.Z)};
                const float normale[] = {static_cast<float>(N.X), static_cast<float>(N.Y),
                                         static_cast<float>(N.Z)};
                ASSERT_TRUE(Memes_Bits(&positions[3 * v], attendu)) << "vertex " << v;
                ASSERT_TRUE(Memes_Bits(&normales[3 * v], normale)) << "vertex " << v;
                const std::uint32_t i = indices[v];
                // A corner names itself or an earlier slot. This bound also keeps the read of
                // positions through i inside the array.
                ASSERT_LE(i, v) << "vertex " << v;
                if (j == 2) {
                    ASSERT_EQ(i, v) << "facet " << f << " must keep its own last corner";
                }
                // Compares the named slot with this corner's position only. Its normal may be
                // another facet's, which is why the last corner, checked above, must stay the
                // facet's own.
                ASSERT_TRUE(Memes_Bits(&positions[3 * std::size_t{i}], attendu))
                    << "vertex " << v << " -> " << i;
                distincts.insert(i);
            }
            // The outline: segments (0, 1), (1, 2), (2, 0) through the same corners.
            const std::uint32_t* t = &indices[static_cast<std::size_t>(3 * f)];
            const std::uint32_t* l = &lignes[static_cast<std::size_t>(6 * f)];
            ASSERT_TRUE(l[0] == t[0] && l[1] == t[1] && l[2] == t[1] && l[3] == t[2] && l[4] == t[2] &&
                        l[5] == t[0])
                << "facet " << f;
            // The third corner needs no test here, since the loop above already requires it to
            // name itself.
            if (!Ordinaire(N)) {
                ASSERT_TRUE(t[0] == 3 * f && t[1] == 3 * f + 1) << "facet " << f << " shares a corner";
            }
            for (int j = 0; j < 2; ++j) {
                // Slots come in threes, so dividing by 3 gives the facet that owns one: slot 16 is
                // the middle corner of facet 5. This covers the other direction, an ordinary facet
                // borrowing from an odd one.
                const std::uint32_t autre = t[j] / 3;
                ASSERT_TRUE(autre == f || Ordinaire(G.Normales[autre]))
                    << "facet " << f << " shares a corner with facet " << autre;
            }
        }
        // Counts the slots really named: for 100 facets and a share of 0.5, at most 150 of the
        // 300. Without this, a conversion that shared nothing would pass every check above.
        EXPECT_LE(static_cast<double>(distincts.size()),
                  c.part_max_sommets_distincts * 3 * static_cast<double>(d));
    }
}

} // namespace
