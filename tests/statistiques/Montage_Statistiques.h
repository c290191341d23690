#pragma once
// Meshes for the statistics suites, built straight into a Geometrie with exact doubles: facets given
// by their corners, with the unit normal their winding gives unless one is stored by hand.

#include "model/Maillage.h"
#include "model/Statistiques/Statistiques_Maillage.h"
#include "tools/genere/Formes.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

struct Facette_Test {
    Point3D A, B, C;
    std::optional<Point3D> Normale; // none: the winding's unit normal
};

inline Point3D Normale_Du_Sens(const Point3D& a, const Point3D& b, const Point3D& c) {
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const Point3D n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double l = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    return l > 0.0 ? Point3D{n.X / l, n.Y / l, n.Z / l} : Point3D{};
}

// The arrays as the reader leaves them: one element past the last facet in each.
inline Geometrie Geometrie_De(const std::vector<Facette_Test>& facettes) {
    Geometrie g;
    const auto n = static_cast<std::int64_t>(facettes.size());
    g.Nb_Facettes = static_cast<double>(n);
    g.Normales.Redimensionne(n);
    g.Centres.Redimensionne(n);
    g.Sommets.Redimensionne(3 * n);
    for (std::int64_t k = 0; k < n; ++k) {
        const Facette_Test& f = facettes[static_cast<std::size_t>(k)];
        g.Sommets[3 * k] = f.A;
        g.Sommets[3 * k + 1] = f.B;
        g.Sommets[3 * k + 2] = f.C;
        g.Normales[k] = f.Normale ? *f.Normale : Normale_Du_Sens(f.A, f.B, f.C);
    }
    return g;
}

inline std::vector<Facette_Test> Facettes_De(const Maillage_Indexe& m) {
    std::vector<Facette_Test> f;
    f.reserve(m.Facettes.size());
    for (const auto& t : m.Facettes) {
        f.push_back({m.Sommets[t[0]], m.Sommets[t[1]], m.Sommets[t[2]], std::nullopt});
    }
    return f;
}

// The tetrahedron (0, 0, 0), (a, 0, 0), (0, b, 0), (0, 0, c), wound counter-clockwise seen from
// outside.
inline std::vector<Facette_Test> Tetraedre(double a, double b, double c) {
    const Point3D o{0, 0, 0}, x{a, 0, 0}, y{0, b, 0}, z{0, 0, c};
    return {{o, y, x, {}}, {o, x, z, {}}, {o, z, y, {}}, {x, y, z, {}}};
}

// The cube [0, a]^3 in 12 facets, wound counter-clockwise seen from outside.
inline std::vector<Facette_Test> Cube(double a) {
    std::vector<Facette_Test> f;
    const Maillage_Indexe m = Genere_Forme(Forme::Cube, 12, a);
    for (Facette_Test t : Facettes_De(m)) {
        // The generator centres the cube on the z axis: moved to [0, a]^3.
        for (Point3D* p : {&t.A, &t.B, &t.C}) {
            p->X += a / 2;
            p->Y += a / 2;
        }
        f.push_back(t);
    }
    return f;
}
