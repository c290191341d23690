#include "render/Blocs_Facettes.h"

#include "render/Etendue_Piece.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

void Boite_Modele::Ajoute(const Point3D& P) {
    const std::array<double, 3> v{P.X, P.Y, P.Z};
    for (int k = 0; k < 3; ++k) {
        Min[k] = std::min(Min[k], v[k]);
        Max[k] = std::max(Max[k], v[k]);
    }
}

void Boite_Modele::Ajoute(const Boite_Modele& b) {
    for (int k = 0; k < 3; ++k) {
        Min[k] = std::min(Min[k], b.Min[k]);
        Max[k] = std::max(Max[k], b.Max[k]);
    }
}

namespace {

// Facets per box of level 0, and boxes per box of each level above; the top level has at most
// Sommet boxes.
constexpr std::int64_t Facettes_Par_Bloc = 16;
constexpr std::int64_t Branches = 16;
constexpr std::size_t Sommet = 64;
// Relative slack for the rounding of GL's 32-bit clip coordinates (about 80 times their epsilon).
constexpr double Epsilon = 1e-5;

Boite_Simple Simple(const Boite_Modele& b) {
    Boite_Simple s;
    for (int k = 0; k < 3; ++k) {
        const auto bas = static_cast<float>(b.Min[k]);
        const auto haut = static_cast<float>(b.Max[k]);
        s.Min[k] = static_cast<double>(bas) > b.Min[k] ? std::nextafter(bas, -HUGE_VALF) : bas;
        s.Max[k] = static_cast<double>(haut) < b.Max[k] ? std::nextafter(haut, HUGE_VALF) : haut;
    }
    return s;
}

Boite_Modele Double(const Boite_Simple& s) {
    Boite_Modele b;
    for (int k = 0; k < 3; ++k) {
        b.Min[k] = s.Min[k];
        b.Max[k] = s.Max[k];
    }
    return b;
}

void Construit(Blocs_Piece& cible, const Geometrie& G) {
    Blocs_Piece b;
    b.cle = Cle_De(G);
    b.etendue = Etendue_Dessinable(G);
    const std::int64_t d = b.etendue.Dessinables;
    const Point3D* s = G.Sommets.Donnees();
    std::vector<Boite_Simple> niveau(
        static_cast<std::size_t>((d + Facettes_Par_Bloc - 1) / Facettes_Par_Bloc));
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(niveau.size()); ++k) {
        Boite_Modele boite;
        const std::int64_t fin = std::min(d, (k + 1) * Facettes_Par_Bloc);
        for (std::int64_t i = k * Facettes_Par_Bloc; i < fin; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Point3D& P = s[3 * i + j];
                boite.Ajoute(P);
                b.borne = std::max({b.borne, std::fabs(P.X), std::fabs(P.Y), std::fabs(P.Z)});
            }
        }
        niveau[static_cast<std::size_t>(k)] = Simple(boite);
    }
    b.niveaux.push_back(std::move(niveau));
    while (b.niveaux.back().size() > Sommet) {
        const std::vector<Boite_Simple>& bas = b.niveaux.back();
        std::vector<Boite_Simple> haut((bas.size() + Branches - 1) / Branches);
        for (std::size_t k = 0; k < haut.size(); ++k) {
            Boite_Modele boite;
            for (std::size_t j = k * Branches; j < std::min(bas.size(), (k + 1) * Branches); ++j) {
                boite.Ajoute(Double(bas[j]));
            }
            haut[k] = Simple(boite);
        }
        b.niveaux.push_back(std::move(haut));
    }
    b.fait = true;
    cible = std::move(b);
}

using Ligne = std::array<double, 4>; // a linear form over (x, y, z, 1)

// The six faces of the clip volume; a point is outside a face when it is beyond it by more than its
// slack.
struct Faces {
    std::array<Ligne, 4> C;    // clip rows x, y, z, w
    std::array<Ligne, 6> Plan; // the face: x - w, -x - w, y - w, -y - w, z - w, -z - w
    std::array<double, 6> Marge;
};

Faces Faces_De(const double (&P)[16], const double (&M)[16], double borne) {
    Faces f{};
    std::array<Ligne, 4> A{}; // |P| |M|: bounds the magnitude of what GL's arithmetic rounds
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            double c = 0, a = 0;
            for (int j = 0; j < 4; ++j) {
                c += P[j * 4 + r] * M[k * 4 + j];
                a += std::fabs(P[j * 4 + r]) * std::fabs(M[k * 4 + j]);
            }
            f.C[r][k] = c;
            A[r][k] = a;
        }
    }
    const auto somme = [](const Ligne& l) { return l[0] + l[1] + l[2] + l[3]; };
    for (int axe = 0; axe < 3; ++axe) {
        const double marge = Epsilon * (borne + 1) * (somme(A[axe]) + somme(A[3]));
        for (int signe = 0; signe < 2; ++signe) {
            const int face = 2 * axe + signe;
            const double s = signe == 0 ? 1 : -1;
            for (int k = 0; k < 4; ++k) {
                f.Plan[face][k] = s * f.C[axe][k] - f.C[3][k];
            }
            f.Marge[face] = marge;
        }
    }
    return f;
}

double Minimum_Sur(const Ligne& l, const Boite_Simple& b) {
    double m = l[3];
    for (int k = 0; k < 3; ++k) {
        m += l[k] >= 0 ? l[k] * b.Min[k] : l[k] * b.Max[k];
    }
    return m;
}

bool Boite_Dehors(const Boite_Simple& b, const Faces& f) {
    for (int face = 0; face < 6; ++face) {
        if (Minimum_Sur(f.Plan[face], b) > f.Marge[face]) {
            return true;
        }
    }
    return false;
}

// The faces that the point is outside of, one bit each.
unsigned Dehors(const Point3D& P, const Faces& f) {
    std::array<double, 4> c{};
    for (int r = 0; r < 4; ++r) {
        c[r] = f.C[r][0] * P.X + f.C[r][1] * P.Y + f.C[r][2] * P.Z + f.C[r][3];
    }
    unsigned bits = 0;
    for (int axe = 0; axe < 3; ++axe) {
        for (int signe = 0; signe < 2; ++signe) {
            const int face = 2 * axe + signe;
            const double v = signe == 0 ? c[axe] : -c[axe];
            if (v - c[3] > f.Marge[face]) {
                bits |= 1U << face;
            }
        }
    }
    return bits;
}

} // namespace

Candidates Facettes_Candidates(Blocs_Piece& blocs, const Geometrie& G, const double (&projection)[16],
                               const double (&modele)[16]) {
    if (!blocs.fait || !(blocs.cle == Cle_De(G))) {
        Construit(blocs, G);
    }
    const Blocs_Piece& b = blocs;
    const Faces f = Faces_De(projection, modele, b.borne);
    const std::int64_t d = b.etendue.Dessinables;
    const Point3D* s = G.Sommets.Donnees();
    Candidates resultat{{}, b.etendue};
    std::vector<std::int32_t>& candidates = resultat.Facettes;
    if (b.niveaux.empty()) {
        return resultat;
    }
    // Depth first from the top level, each box's children in order: the facets come in increasing
    // order.
    struct Noeud {
        std::size_t niveau;
        std::int64_t boite;
    };
    std::vector<Noeud> pile;
    const std::vector<Boite_Simple>& sommet = b.niveaux.back();
    for (auto k = static_cast<std::int64_t>(sommet.size()); k-- > 0;) {
        pile.push_back({b.niveaux.size() - 1, k});
    }
    while (!pile.empty()) {
        const Noeud n = pile.back();
        pile.pop_back();
        if (Boite_Dehors(b.niveaux[n.niveau][static_cast<std::size_t>(n.boite)], f)) {
            continue;
        }
        if (n.niveau > 0) {
            const auto enfants = static_cast<std::int64_t>(b.niveaux[n.niveau - 1].size());
            for (std::int64_t k = std::min(enfants, (n.boite + 1) * Branches); k-- > n.boite * Branches;) {
                pile.push_back({n.niveau - 1, k});
            }
            continue;
        }
        const std::int64_t fin = std::min(d, (n.boite + 1) * Facettes_Par_Bloc);
        for (std::int64_t i = n.boite * Facettes_Par_Bloc; i < fin; ++i) {
            // Outside a face only when all three vertices are: the first inside decides.
            const Point3D* t = s + 3 * i;
            unsigned dehors = Dehors(t[0], f);
            if (dehors != 0) {
                dehors &= Dehors(t[1], f);
            }
            if (dehors != 0) {
                dehors &= Dehors(t[2], f);
            }
            if (dehors == 0) {
                candidates.push_back(static_cast<std::int32_t>(i));
            }
        }
    }
    return resultat;
}
