// The compact vertex arrays: each facet's triangle and outline name vertices of its block holding
// exactly its corners' values, its last corner a vertex of its own with its normal, and every vertex
// is named; blocks follow each other and stay within 16-bit indices, whatever slices the conversion
// was split into.

#include "render/Conversion_Compacte.h"
#include "tests/render/Maillages_Remplissage.h"
#include "tests/render/Montage_Rendu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Runs Remplit_Compact on several meshes loaded through Donne_Piece and checks its output against
// the mesh itself, rebuilding each expected value with En_Simple. The block list is checked first,
// because an index only has meaning once the first vertex of its block is added to it. A pass over
// the facets then compares corners and outlines and counts how often each vertex is named. The
// closing loops read those counts, so they have to come after that pass. Ordinaire decides which
// facets may share corners and which must stand alone.
std::array<float, 3> En_Simple(const Point3D& P) {
    return {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)};
}

// Comparing bytes tells -0 from 0, which == would accept, and lets a NaN match the same NaN, which
// == would refuse.
bool Memes_Bits(const float* a, const std::array<float, 3>& b) {
    return std::memcmp(a, b.data(), 3 * sizeof(float)) == 0;
}

// Judges the normal after its conversion to float: 1e300 is finite as a double but infinite here,
// and 1e-30 survives the conversion but falls under the threshold.
bool Ordinaire(const float* n) {
    return std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]) &&
           std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])}) > 1e-9F;
}

TEST(Remplissage_Compact, ChaqueFacetteNommeSesCoinsEtGardeSonDernierSommet) {
    struct Cas {
        const char* nom;
        std::vector<Facette> facettes;
        // 3 means that nothing is shared. Each facet owns its last corner, so the ratio cannot go
        // below 1.
        double sommets_par_facette_max;
        std::size_t blocs_min;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Cas cas[] = {
        {"a grid in one slice and one block", Grille_Carres(40, 40, [](int, int) { return 0.0; }), 1.1, 1},
        {"a grid in several slices and blocks",
         Grille_Carres(300, 400, [](int i, int j) { return std::sin(i * 0.1 + j); }), 1.5, 4},
        {"signed zeros, values equal as floats",
         Grille_Carres(30, 30,
                       [](int i, int j) { return (i + j) % 2 == 0 ? -0.0 : (j % 3 == 0 ? 1.0 : 1 + 1e-12); }),
         1.6, 1},
        {"no shared position, blocks full of whole facets", Soupe(70000), 3, 4},
        {"zero, tiny, huge, infinite and NaN normals shared with nothing",
         [&] {
             auto g = Grille_Carres(20, 20, [](int, int) { return 1.0; });
             const Point3D normales[] = {{0, 0, 0}, {1e-30, 0, 0}, {0, 0, 1e300}, {inf, 0, 0}, {0, NAN, 1}};
             // Odd normals go to every second facet, in turn: facet 0 gets the zero normal, facet
             // 8 the NaN one, facet 10 zero again. The facets between keep their grid normal, so
             // both kinds meet.
             for (std::size_t k = 0; k < g.size(); k += 2) {
                 g[k].N = normales[(k / 2) % std::size(normales)];
             }
             return g;
         }(),
         2.6, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Donne_Piece(c.facettes);
        const Geometrie& G = Piece.Geometrie;
        const auto d = static_cast<std::int64_t>(c.facettes.size());
        std::vector<Sommet_Compact> sommets(static_cast<std::size_t>(3 * d));
        // An index left unwritten reads 65535, which the range check below refuses in any block of
        // 65535 vertices or fewer.
        std::vector<std::uint16_t> indices(static_cast<std::size_t>(3 * d), 0xFFFF);
        std::vector<std::uint16_t> lignes(static_cast<std::size_t>(6 * d), 0xFFFF);
        const Disposition_Compacte r = Remplit_Compact(sommets.data(), indices.data(), lignes.data(), G, d);

        // The smallest blocs_min is 1, so this also makes the calls to front() valid.
        ASSERT_GE(r.blocs.size(), c.blocs_min);
        ASSERT_EQ(r.blocs.front().premiere_facette, 0);
        ASSERT_EQ(r.blocs.front().premier_sommet, 0);
        std::int64_t suivant = 0;
        for (std::size_t k = 0; k < r.blocs.size(); ++k) {
            const Bloc_Compact& b = r.blocs[k];
            ASSERT_EQ(b.premier_sommet, suivant) << "block " << k;
            ASSERT_GT(b.nombre_sommets, 0);
            ASSERT_LE(b.nombre_sommets, Sommets_Par_Bloc_Max);
            // Strictly rising first facets are what lets the walk below find a facet's block by
            // moving forward only.
            if (k > 0) {
                ASSERT_GT(b.premiere_facette, r.blocs[k - 1].premiere_facette);
            }
            suivant += b.nombre_sommets;
        }
        ASSERT_EQ(suivant, r.nombre_sommets);
        EXPECT_LE(static_cast<double>(r.nombre_sommets), c.sommets_par_facette_max * static_cast<double>(d));

        // Who names each vertex as a last corner, and how many times it is named at all.
        std::vector<std::int64_t> dernier(static_cast<std::size_t>(r.nombre_sommets), -1);
        std::vector<int> nommes(static_cast<std::size_t>(r.nombre_sommets), 0);
        std::size_t k = 0;
        for (std::int64_t f = 0; f < d; ++f) {
            // Stops at the last block starting at or before f. With blocks starting at facets 0
            // and 100, facet 99 stays in the first and facet 100 moves to the second.
            while (k + 1 < r.blocs.size() && r.blocs[k + 1].premiere_facette <= f) {
                ++k;
            }
            const Bloc_Compact& b = r.blocs[k];
            const auto normale = En_Simple(G.Normales[f]);
            const std::uint16_t* t = &indices[static_cast<std::size_t>(3 * f)];
            const std::uint16_t* l = &lignes[static_cast<std::size_t>(6 * f)];
            ASSERT_TRUE(l[0] == t[0] && l[1] == t[1] && l[2] == t[1] && l[3] == t[2] && l[4] == t[2] &&
                        l[5] == t[0])
                << "facet " << f;
            for (int j = 0; j < 3; ++j) {
                ASSERT_LT(t[j], b.nombre_sommets) << "facet " << f;
                // Indices count from the start of the block: index 7 in a block whose first vertex
                // is 1000 is vertex 1007.
                const auto v = static_cast<std::size_t>(b.premier_sommet + t[j]);
                const Sommet_Compact& s = sommets[v];
                ASSERT_TRUE(Memes_Bits(s.position, En_Simple(G.Sommets[3 * f + j])))
                    << "facet " << f << " corner " << j;
                ++nommes[v];
                // The first two corners of an ordinary facet may name a vertex carrying another
                // facet's normal, so only their positions are compared.
                if (j == 2 || !Ordinaire(normale.data())) {
                    // Its lighting is the facet's own.
                    ASSERT_TRUE(Memes_Bits(s.normale, normale)) << "facet " << f << " corner " << j;
                }
                if (j == 2) {
                    ASSERT_EQ(dernier[v], -1) << "facet " << f << " shares its last corner";
                    dernier[v] = f;
                } else if (Ordinaire(normale.data())) {
                    ASSERT_TRUE(Ordinaire(s.normale))
                        << "facet " << f << " shares a corner with an odd normal";
                }
            }
            // Three different vertices here, and a count of 1 for each in the last loop, together
            // prove that nothing is shared.
            if (!Ordinaire(normale.data())) {
                ASSERT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) << "facet " << f;
            }
        }
        for (std::size_t v = 0; v < nommes.size(); ++v) {
            ASSERT_GT(nommes[v], 0) << "vertex " << v << " is named by no facet";
        }
        // A vertex of a facet with an odd normal is named by that facet alone.
        for (std::int64_t f = 0; f < d; ++f) {
            // Needs the finished counts: during the first pass a later facet could still have
            // named the same vertex.
            if (!Ordinaire(En_Simple(G.Normales[f]).data())) {
                std::size_t b = 0;
                while (b + 1 < r.blocs.size() && r.blocs[b + 1].premiere_facette <= f) {
                    ++b;
                }
                for (int j = 0; j < 3; ++j) {
                    const auto v = static_cast<std::size_t>(r.blocs[b].premier_sommet +
                                                            indices[static_cast<std::size_t>(3 * f + j)]);
                    ASSERT_EQ(nommes[v], 1) << "facet " << f;
                }
            }
        }
    }
}

} // namespace
