// Garde_Une_Facette_Sur: which facets a thinned mesh keeps, and the arrays as the reader leaves them.

#include "model/Decimation.h"

#include <gtest/gtest.h>

namespace {

// Facet k: normal (k, 0, 0), centre (0, k, 0), vertices (k, 1..3, 0).
void Remplit(Geometrie& G, std::int64_t n) {
    G.Nb_Facettes = static_cast<double>(n);
    G.Normales.Redimensionne(n);
    G.Centres.Redimensionne(n);
    G.Sommets.Redimensionne(3 * n);
    for (std::int64_t k = 0; k < n; ++k) {
        const auto x = static_cast<double>(k);
        G.Normales[k] = {x, 0, 0};
        G.Centres[k] = {0, x, 0};
        for (std::int64_t j = 0; j < 3; ++j) {
            G.Sommets[3 * k + j] = {x, static_cast<double>(j + 1), 0};
        }
    }
}

TEST(Decimation, GardeUneFacetteSurKDansLOrdre) {
    const struct {
        std::int64_t n, pas;
        std::vector<double> gardees; // the numbers of the facets kept
    } cas[] = {
        {7, 1, {0, 1, 2, 3, 4, 5, 6}},
        {7, 2, {0, 2, 4, 6}},
        {7, 3, {0, 3, 6}},
        {6, 3, {0, 3}},
        {7, 7, {0}},
        {7, 100, {0}},
        {0, 2, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.n) + " facets, every " + std::to_string(c.pas));
        Geometrie G;
        Remplit(G, c.n);
        Garde_Une_Facette_Sur(G, c.pas);
        const auto m = static_cast<std::int64_t>(c.gardees.size());
        ASSERT_EQ(G.Nb_Facettes, static_cast<double>(m));
        // One element past the last facet, (0, 0, 0), as the reader leaves the arrays.
        ASSERT_EQ(G.Normales.Taille(), static_cast<std::size_t>(m + 1));
        ASSERT_EQ(G.Centres.Taille(), static_cast<std::size_t>(m + 1));
        ASSERT_EQ(G.Sommets.Taille(), static_cast<std::size_t>(3 * m + 1));
        for (std::int64_t j = 0; j < m; ++j) {
            const double k = c.gardees[static_cast<std::size_t>(j)];
            EXPECT_EQ(G.Normales[j].X, k);
            EXPECT_EQ(G.Centres[j].Y, k);
            for (std::int64_t s = 0; s < 3; ++s) {
                EXPECT_EQ(G.Sommets[3 * j + s].X, k);
                EXPECT_EQ(G.Sommets[3 * j + s].Y, static_cast<double>(s + 1));
            }
        }
        EXPECT_EQ(G.Normales[m].X, 0.0);
        EXPECT_EQ(G.Centres[m].Y, 0.0);
        EXPECT_EQ(G.Sommets[3 * m].Y, 0.0);
    }
}

} // namespace
