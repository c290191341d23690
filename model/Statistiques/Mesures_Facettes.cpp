#include "model/Statistiques/Mesures_Facettes.h"

#include "model/Statistiques/Somme_Compensee.h"
#include "model/Statistiques/Travail_Parallele.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Facets per run: a fixed number, so that the order of the additions depends on the mesh alone.
constexpr std::size_t Facettes_Par_Morceau = 32768;
// 2^-40: the degenerate facet's bound on its height over its longest edge, relative to the larger
// of that edge and its largest coordinate.
constexpr double Seuil_Degenere = 0x1p-40;
constexpr double Cos_45 = 0.70710678118654752440;

struct Vecteur {
    double x, y, z;
};

Vecteur Moins(const Point3D& a, const Point3D& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
Vecteur Vectoriel(const Vecteur& u, const Vecteur& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double Scalaire(const Vecteur& u, const Vecteur& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

// Below this, the square of a length may lose digits to underflow: then measured without squares.
constexpr double Petite_Longueur = 0x1p-480;

double Longueur(const Vecteur& u) {
    const double l = std::sqrt(Scalaire(u, u));
    return l >= Petite_Longueur ? l : std::hypot(u.x, u.y, u.z);
}

// The length of the longest of three vectors, with one square root.
double Plus_Longue(const Vecteur& u, const Vecteur& v, const Vecteur& w) {
    const double l = std::sqrt(std::max({Scalaire(u, u), Scalaire(v, v), Scalaire(w, w)}));
    return l >= Petite_Longueur
               ? l
               : std::max({std::hypot(u.x, u.y, u.z), std::hypot(v.x, v.y, v.z), std::hypot(w.x, w.y, w.z)});
}

struct Morceau {
    Somme_Compensee Aire;
    Somme_Compensee Volume;
    std::int64_t Degenerees = 0;
    std::int64_t Normales_Discordantes = 0;
    bool Boite_Definie = false;
    Point3D Min, Max;
};

void Elargit(Morceau& m, const Point3D& p) {
    m.Min = {std::min(m.Min.X, p.X), std::min(m.Min.Y, p.Y), std::min(m.Min.Z, p.Z)};
    m.Max = {std::max(m.Max.X, p.X), std::max(m.Max.Y, p.Y), std::max(m.Max.Z, p.Z)};
}

// Facets debut..fin-1, all with their corners stored, into `resultat`: summed in a local record,
// since records of neighbouring runs share cache lines that other threads write.
void Mesure(const Vue_Facettes& f, std::size_t debut, std::size_t fin, const Point3D& origine,
            Morceau& resultat) {
    Morceau m;
    if (debut < fin) {
        m.Min = m.Max = f.Sommets[3 * debut];
        m.Boite_Definie = true;
    }
    for (std::size_t k = debut; k < fin; ++k) {
        const Point3D& a = f.Sommets[3 * k];
        const Point3D& b = f.Sommets[3 * k + 1];
        const Point3D& c = f.Sommets[3 * k + 2];
        Elargit(m, a);
        Elargit(m, b);
        Elargit(m, c);
        const Vecteur ab = Moins(b, a), ac = Moins(c, a), bc = Moins(c, b);
        const Vecteur n = Vectoriel(ab, ac);
        const double double_aire = Longueur(n);
        const double cote = Plus_Longue(ab, ac, bc);
        const double loin =
            std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(a.Z), std::fabs(b.X), std::fabs(b.Y),
                      std::fabs(b.Z), std::fabs(c.X), std::fabs(c.Y), std::fabs(c.Z)});
        m.Aire.Ajoute(0.5 * double_aire);
        m.Volume.Ajoute(Scalaire(Moins(a, origine), n) / 6.0);
        if (!std::isfinite(double_aire) || !std::isfinite(cote)) {
            continue; // corners near the end of the double range: neither degenerate nor compared
        }
        if (double_aire <= Seuil_Degenere * cote * std::max(cote, loin)) {
            ++m.Degenerees;
            continue;
        }
        const Vecteur s = k < f.Nb_Normales ? Vecteur{f.Normales[k].X, f.Normales[k].Y, f.Normales[k].Z}
                                            : Vecteur{0.0, 0.0, 0.0};
        const double longueur_s = std::sqrt(Scalaire(s, s));
        const bool s_valide = longueur_s > 0.0 && std::isfinite(longueur_s);
        if (!s_valide || Scalaire(s, n) < Cos_45 * longueur_s * double_aire) {
            ++m.Normales_Discordantes;
        }
    }
    resultat = m;
}

} // namespace

Mesures_Facettes Mesure_Facettes(const Vue_Facettes& f) {
    Mesures_Facettes r;
    const std::size_t n = f.Completes;
    const std::size_t nb_morceaux = (n + Facettes_Par_Morceau - 1) / Facettes_Par_Morceau;
    std::vector<Morceau> morceaux(nb_morceaux);
    const Point3D origine = n > 0 ? f.Sommets[0] : Point3D{};
    Execute_Taches(nb_morceaux, [&](std::size_t i, unsigned) {
        const std::size_t debut = i * Facettes_Par_Morceau;
        Mesure(f, debut, std::min(n, debut + Facettes_Par_Morceau), origine, morceaux[i]);
    });
    Somme_Compensee aire, volume;
    for (const Morceau& m : morceaux) {
        aire.Ajoute(m.Aire);
        volume.Ajoute(m.Volume);
        r.Degenerees += m.Degenerees;
        r.Normales_Discordantes += m.Normales_Discordantes;
        if (m.Boite_Definie) {
            if (!r.Boite_Definie) {
                r.Boite_Min = m.Min;
                r.Boite_Max = m.Max;
                r.Boite_Definie = true;
            }
            r.Boite_Min = {std::min(r.Boite_Min.X, m.Min.X), std::min(r.Boite_Min.Y, m.Min.Y),
                           std::min(r.Boite_Min.Z, m.Min.Z)};
            r.Boite_Max = {std::max(r.Boite_Max.X, m.Max.X), std::max(r.Boite_Max.Y, m.Max.Y),
                           std::max(r.Boite_Max.Z, m.Max.Z)};
        }
    }
    r.Aire = aire.Valeur();
    r.Volume_Signe = volume.Valeur();
    // The facets past the stored corners, whose corners are all (0, 0, 0).
    r.Degenerees += static_cast<std::int64_t>(f.Nb_Facettes - n);
    return r;
}
