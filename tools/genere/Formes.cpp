#include "tools/genere/Formes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double Deux_Pi = 2.0 * std::numbers::pi;

// Nearest whole number to x, at least `minimum`.
std::size_t Au_Moins(double x, std::size_t minimum) {
    return std::max(minimum, static_cast<std::size_t>(std::llround(std::max(x, 0.0))));
}

// Two facets over the quad a, b, c, d given counter-clockwise seen from outside.
void Ajoute_Quad(Maillage_Indexe& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.Facettes.push_back({a, b, c});
    m.Facettes.push_back({a, c, d});
}

// Cube of side `taille`, each face split into n x n squares: 12 n^2 facets.
Maillage_Indexe Cube(std::size_t facettes, double taille) {
    const std::size_t n = Au_Moins(std::sqrt(static_cast<double>(facettes) / 12.0), 1);
    const double h = taille / 2.0;
    Maillage_Indexe m;
    // Vertices on the surface only, found by their lattice position so faces share their edges.
    std::unordered_map<std::uint64_t, std::uint32_t> indice;
    auto sommet = [&](std::size_t i, std::size_t j, std::size_t k) {
        const auto [place, nouveau] = indice.try_emplace((i * (n + 1) + j) * (n + 1) + k, 0);
        std::uint32_t& s = place->second;
        if (nouveau) {
            s = static_cast<std::uint32_t>(m.Sommets.size());
            const double pas = taille / static_cast<double>(n);
            m.Sommets.push_back({-h + pas * static_cast<double>(i), -h + pas * static_cast<double>(j),
                                 pas * static_cast<double>(k)});
        }
        return s;
    };
    // Each face: a fixed axis at 0 or n, and two running axes (u, v) with u x v pointing outward.
    struct Face {
        int fixe, u, v;
        bool haut;
    };
    const Face faces[] = {{0, 1, 2, true},  {0, 2, 1, false}, {1, 2, 0, true},
                          {1, 0, 2, false}, {2, 0, 1, true},  {2, 1, 0, false}};
    for (const Face& f : faces) {
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                auto coin = [&](std::size_t da, std::size_t db) {
                    std::size_t c[3];
                    c[f.fixe] = f.haut ? n : 0;
                    c[f.u] = a + da;
                    c[f.v] = b + db;
                    return sommet(c[0], c[1], c[2]);
                };
                Ajoute_Quad(m, coin(0, 0), coin(1, 0), coin(1, 1), coin(0, 1));
            }
        }
    }
    return m;
}

// A closed surface over an nu x nv grid wrapping in both directions (a torus topology).
// `point(i, j)` gives the vertex at step i around the z axis and step j around the section; the
// section must run counter-clockwise in the (radius, z) plane for the normals to point out.
template <typename Point> Maillage_Indexe Grille_Torique(std::size_t nu, std::size_t nv, Point point) {
    Maillage_Indexe m;
    m.Sommets.reserve(nu * nv);
    for (std::size_t i = 0; i < nu; ++i) {
        for (std::size_t j = 0; j < nv; ++j) {
            m.Sommets.push_back(point(i, j));
        }
    }
    m.Facettes.reserve(2 * nu * nv);
    auto s = [&](std::size_t i, std::size_t j) {
        return static_cast<std::uint32_t>((i % nu) * nv + (j % nv));
    };
    for (std::size_t i = 0; i < nu; ++i) {
        for (std::size_t j = 0; j < nv; ++j) {
            Ajoute_Quad(m, s(i, j), s(i + 1, j), s(i + 1, j + 1), s(i, j + 1));
        }
    }
    return m;
}

// Torus of outer diameter `taille`, tube radius a sixth of it (major radius twice the tube's).
Maillage_Indexe Tore(std::size_t facettes, double taille) {
    const double r = taille / 6.0;
    const double R = 2.0 * r;
    // Square quads: the grid's two counts in the ratio of the two circumferences (R / r).
    const std::size_t nv = Au_Moins(std::sqrt(static_cast<double>(facettes) / (2.0 * R / r)), 3);
    const std::size_t nu = Au_Moins(static_cast<double>(facettes) / (2.0 * static_cast<double>(nv)), 3);
    return Grille_Torique(nu, nv, [&](std::size_t i, std::size_t j) {
        const double u = Deux_Pi * static_cast<double>(i) / static_cast<double>(nu);
        const double v = Deux_Pi * static_cast<double>(j) / static_cast<double>(nv);
        const double rho = R + r * std::cos(v);
        return Point3D{rho * std::cos(u), rho * std::sin(u), r + r * std::sin(v)};
    });
}

// Sphere of diameter `taille` in latitude bands, with one vertex at each pole.
Maillage_Indexe Sphere(std::size_t facettes, double taille) {
    const double r = taille / 2.0;
    // 2 x longitudes x (bands - 1) facets, with twice as many longitudes as bands.
    const std::size_t bandes = Au_Moins(std::sqrt(static_cast<double>(facettes) / 4.0), 2);
    const std::size_t nlon =
        Au_Moins(static_cast<double>(facettes) / (2.0 * static_cast<double>(bandes - 1)), 3);
    Maillage_Indexe m;
    m.Sommets.push_back({0.0, 0.0, 0.0});      // south pole
    for (std::size_t b = 1; b < bandes; ++b) { // rings from south to north
        const double phi = std::numbers::pi * static_cast<double>(b) / static_cast<double>(bandes);
        for (std::size_t l = 0; l < nlon; ++l) {
            const double theta = Deux_Pi * static_cast<double>(l) / static_cast<double>(nlon);
            m.Sommets.push_back({r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta),
                                 r - r * std::cos(phi)});
        }
    }
    const auto nord = static_cast<std::uint32_t>(m.Sommets.size());
    m.Sommets.push_back({0.0, 0.0, 2.0 * r});
    auto s = [&](std::size_t b, std::size_t l) {
        return static_cast<std::uint32_t>(1 + (b - 1) * nlon + l % nlon);
    };
    for (std::size_t l = 0; l < nlon; ++l) {
        m.Facettes.push_back({0, s(1, l + 1), s(1, l)});
        for (std::size_t b = 1; b + 1 < bandes; ++b) {
            Ajoute_Quad(m, s(b, l), s(b, l + 1), s(b + 1, l + 1), s(b + 1, l));
        }
        m.Facettes.push_back({nord, s(bandes - 1, l), s(bandes - 1, l + 1)});
    }
    return m;
}

// About `n` points of a rounded rectangle of half-sides a (radial) and b (height) with corner
// radius c, counter-clockwise from the top of the outer side. Half the points round the four
// corners (at least their two ends each, so the flat sides stay flat); the rest split the sides in
// proportion to their lengths.
std::vector<std::array<double, 2>> Section_Arrondie(std::size_t n, double a, double b, double c) {
    const std::size_t par_coin = std::max<std::size_t>(2, n / 8);
    const double cote_x = 2.0 * (a - c), cote_z = 2.0 * (b - c);
    const double reste = static_cast<double>(n > 4 * par_coin ? n - 4 * par_coin : 0);
    const auto sur_x = static_cast<std::size_t>(std::llround(reste * cote_x / (2.0 * (cote_x + cote_z))));
    const auto sur_z = static_cast<std::size_t>(std::llround(reste * cote_z / (2.0 * (cote_x + cote_z))));
    const double centres[4][2] = {{a - c, b - c}, {-(a - c), b - c}, {-(a - c), -(b - c)}, {a - c, -(b - c)}};
    std::vector<std::array<double, 2>> points;
    for (int k = 0; k < 4; ++k) {
        for (std::size_t t = 0; t < par_coin; ++t) {
            const double angle =
                std::numbers::pi / 2.0 * (k + static_cast<double>(t) / static_cast<double>(par_coin - 1));
            points.push_back({centres[k][0] + c * std::cos(angle), centres[k][1] + c * std::sin(angle)});
        }
        // The side from this corner's end to the next corner's start, without its two ends.
        const auto& debut = points.back();
        const int suivant = (k + 1) % 4;
        const double fin[2] = {centres[suivant][0] + c * std::cos(std::numbers::pi / 2.0 * suivant),
                               centres[suivant][1] + c * std::sin(std::numbers::pi / 2.0 * suivant)};
        const std::size_t m = k % 2 == 0 ? sur_x : sur_z;
        const std::array<double, 2> depart = debut;
        for (std::size_t t = 1; t <= m; ++t) {
            const double f = static_cast<double>(t) / static_cast<double>(m + 1);
            points.push_back({depart[0] + f * (fin[0] - depart[0]), depart[1] + f * (fin[1] - depart[1])});
        }
    }
    return points;
}

// A gear ring of outer diameter `taille`: a rim of rounded rectangular section whose outer part
// carries 16 flat-topped teeth across its whole height.
Maillage_Indexe Engrenage(std::size_t facettes, double taille) {
    constexpr std::size_t dents = 16;
    const double d = 0.05 * taille;                    // tooth depth
    const double a = 0.09 * taille, b = 0.08 * taille; // rim half-width and half-height
    const double R = taille / 2.0 - d - a;             // rim's mean radius
    // Near-square quads (the ring is about four times longer than its section's perimeter), with
    // at least 6 steps per tooth (a flat top, a flat gap, straight flanks); the section takes what
    // is left of the facet count.
    const std::size_t pas_dent = Au_Moins(std::sqrt(static_cast<double>(facettes) / 128.0), 6);
    const std::size_t nu = dents * pas_dent;
    const auto section = Section_Arrondie(
        Au_Moins(static_cast<double>(facettes) / (2.0 * static_cast<double>(nu)), 8), a, b, 0.2 * b);
    return Grille_Torique(nu, section.size(), [&](std::size_t i, std::size_t j) {
        const double u = Deux_Pi * static_cast<double>(i) / static_cast<double>(nu);
        const auto [x, z] = section[j];
        // Flat-topped tooth profile around the ring, 0 in the gaps and 1 on the teeth.
        const double dent = std::clamp(0.5 + 1.5 * std::cos(static_cast<double>(dents) * u), 0.0, 1.0);
        // The tooth lifts the outer half of the section, growing from nothing at its middle.
        const double rho = R + x + d * dent * std::max(0.0, x / a);
        return Point3D{rho * std::cos(u), rho * std::sin(u), b + z};
    });
}

} // namespace

bool Forme_Nommee(std::string_view nom, Forme& forme) {
    if (nom == "cube") {
        forme = Forme::Cube;
    } else if (nom == "tore") {
        forme = Forme::Tore;
    } else if (nom == "sphere") {
        forme = Forme::Sphere;
    } else if (nom == "engrenage") {
        forme = Forme::Engrenage;
    } else {
        return false;
    }
    return true;
}

namespace {

Maillage_Indexe Maillage_De(Forme forme, std::size_t facettes, double taille) {
    switch (forme) {
    case Forme::Cube:
        return Cube(facettes, taille);
    case Forme::Tore:
        return Tore(facettes, taille);
    case Forme::Sphere:
        return Sphere(facettes, taille);
    case Forme::Engrenage:
        break;
    }
    return Engrenage(facettes, taille);
}

} // namespace

Maillage_Indexe Genere_Forme(Forme forme, std::size_t facettes, double taille) {
    Maillage_Indexe m = Maillage_De(forme, facettes, taille);
    // A coarse grid may miss the lowest point of the ideal shape: put the lowest vertex on z = 0.
    double bas = m.Sommets.front().Z;
    for (const Point3D& p : m.Sommets) {
        bas = std::min(bas, p.Z);
    }
    for (Point3D& p : m.Sommets) {
        p.Z -= bas;
    }
    return m;
}
