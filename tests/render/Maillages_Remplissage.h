#pragma once
// Meshes for the vertex-array suites: one whose corners are shared, one whose corners never are.

#include "tests/render/Montage_Rendu.h"

#include <functional>
#include <vector>

// A grid of rows x columns squares, two facets each, stored row by row as a mesher stores them;
// `z` gives each grid point's height.
inline std::vector<Facette> Grille_Carres(int lignes, int colonnes,
                                          const std::function<double(int, int)>& z) {
    std::vector<Facette> f;
    const auto p = [&](int i, int j) { return Point3D{0.25 * j, 0.5 * i, z(i, j)}; };
    for (int i = 0; i < lignes; ++i) {
        for (int j = 0; j < colonnes; ++j) {
            f.push_back({{0, 0, 1}, p(i, j), p(i, j + 1), p(i + 1, j + 1)});
            f.push_back({{0.6, 0, 0.8}, p(i, j), p(i + 1, j + 1), p(i + 1, j)});
        }
    }
    return f;
}

// Facets that share no position.
inline std::vector<Facette> Soupe(int n) {
    std::vector<Facette> f;
    for (int k = 0; k < n; ++k) {
        const double x = k;
        f.push_back({{0, 0, -1}, {x, 0, 0}, {x + 0.5, 1, 0}, {x + 0.25, 0, 1}});
    }
    return f;
}
