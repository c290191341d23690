#include "model/Statistiques/Mesures_Facettes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace {

// 2^-40: the degenerate facet's bound on its height over its longest edge, relative to the larger
// of that edge and its largest coordinate.
constexpr double Seuil_Degenere = 0x1p-40;
constexpr double Cos_45 = 0.70710678118654752440;

struct Vecteur {
    double x, y, z;
};

inline Vecteur Moins(const Point3D& a, const Point3D& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline Vecteur Vectoriel(const Vecteur& u, const Vecteur& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
inline double Scalaire(const Vecteur& u, const Vecteur& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

// Below this, the square of a length may lose digits to underflow: then measured without squares.
constexpr double Petite_Longueur = 0x1p-480;

inline double Longueur(const Vecteur& u) {
    const double l = std::sqrt(Scalaire(u, u));
    return l >= Petite_Longueur ? l : std::hypot(u.x, u.y, u.z);
}

// The length of the longest of three vectors, with one square root.
inline double Plus_Longue(const Vecteur& u, const Vecteur& v, const Vecteur& w) {
    const double l = std::sqrt(std::max(std::max(Scalaire(u, u), Scalaire(v, v)), Scalaire(w, w)));
    return l >= Petite_Longueur
               ? l
               : std::max({std::hypot(u.x, u.y, u.z), std::hypot(v.x, v.y, v.z), std::hypot(w.x, w.y, w.z)});
}

// The largest absolute value of the three corners' coordinates.
inline double Plus_Loin(const Point3D& a, const Point3D& b, const Point3D& c) {
    const double x = std::max(std::max(std::fabs(a.X), std::fabs(b.X)), std::fabs(c.X));
    const double y = std::max(std::max(std::fabs(a.Y), std::fabs(b.Y)), std::fabs(c.Y));
    const double z = std::max(std::max(std::fabs(a.Z), std::fabs(b.Z)), std::fabs(c.Z));
    return std::max(std::max(x, y), z);
}

// The running values of a run, in locals while its facets are measured.
struct Cumul {
    Somme_Compensee Aire[Voies_Somme], Volume[Voies_Somme];
    std::int64_t Degenerees = 0, Discordantes = 0;
    double Min_X, Min_Y, Min_Z, Max_X, Max_Y, Max_Z;
};

// The box grown by the corners of facet k, in their order (the box of ties between -0 and +0
// depends on it).
inline void Elargit(const Point3D* sommets, std::size_t k, Cumul& c) {
    for (std::size_t i = 3 * k; i < 3 * k + 3; ++i) {
        const Point3D& p = sommets[i];
        c.Min_X = std::min(c.Min_X, p.X);
        c.Min_Y = std::min(c.Min_Y, p.Y);
        c.Min_Z = std::min(c.Min_Z, p.Z);
        c.Max_X = std::max(c.Max_X, p.X);
        c.Max_Y = std::max(c.Max_Y, p.Y);
        c.Max_Z = std::max(c.Max_Z, p.Z);
    }
}

// Facet k, all of it: the rules of the header, one operation after the other.
inline void Mesure_Facette(const Vue_Facettes& f, std::size_t k, const Point3D& origine, Cumul& c) {
    Elargit(f.Sommets, k, c);
    const Point3D& a = f.Sommets[3 * k];
    const Point3D& b = f.Sommets[3 * k + 1];
    const Point3D& p = f.Sommets[3 * k + 2];
    const Vecteur ab = Moins(b, a), ac = Moins(p, a), bc = Moins(p, b);
    const Vecteur n = Vectoriel(ab, ac);
    const double double_aire = Longueur(n);
    c.Aire[k % Voies_Somme].Ajoute(0.5 * double_aire);
    c.Volume[k % Voies_Somme].Ajoute(Scalaire(Moins(a, origine), n) / 6.0);
    const double cote = Plus_Longue(ab, ac, bc);
    if (!std::isfinite(double_aire) || !std::isfinite(cote)) {
        return; // corners near the end of the double range: neither degenerate nor compared
    }
    if (double_aire <= Seuil_Degenere * cote * std::max(cote, Plus_Loin(a, b, p))) {
        ++c.Degenerees;
        return;
    }
    const Vecteur s = k < f.Nb_Normales ? Vecteur{f.Normales[k].X, f.Normales[k].Y, f.Normales[k].Z}
                                        : Vecteur{0.0, 0.0, 0.0};
    const double longueur_s = std::sqrt(Scalaire(s, s));
    const bool s_valide = longueur_s > 0.0 && std::isfinite(longueur_s);
    c.Discordantes += !s_valide || Scalaire(s, n) < Cos_45 * longueur_s * double_aire;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NUBRIK_MESURES_AVX 1
#define AVX __attribute__((target("avx")))

AVX inline __m256d Scalaire_4(__m256d ux, __m256d uy, __m256d uz, __m256d vx, __m256d vy, __m256d vz) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(ux, vx), _mm256_mul_pd(uy, vy)), _mm256_mul_pd(uz, vz));
}
// std::max(std::max(x, y), z).
AVX inline __m256d Max_4(__m256d x, __m256d y, __m256d z) {
    return _mm256_max_pd(z, _mm256_max_pd(y, x));
}
AVX inline __m256d Abs_4(__m256d x) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
}
// Somme_Compensee::Ajoute in each lane: sommes and corrections of four sums, four terms.
AVX inline void Ajoute_4(__m256d& sommes, __m256d& corrections, __m256d x) {
    const __m256d t = _mm256_add_pd(sommes, x);
    const __m256d moins_x = _mm256_xor_pd(x, _mm256_set1_pd(-0.0));
    const __m256d plus_grande =
        _mm256_or_pd(_mm256_cmp_pd(sommes, x, _CMP_GE_OQ), _mm256_cmp_pd(sommes, moins_x, _CMP_LE_OQ));
    const __m256d perte = _mm256_blendv_pd(_mm256_add_pd(_mm256_sub_pd(x, t), sommes),
                                           _mm256_add_pd(_mm256_sub_pd(sommes, t), x), plus_grande);
    corrections = _mm256_add_pd(corrections, perte);
    sommes = t;
}

// The four sums of `s` as sommes and corrections, and back.
AVX inline void Charge_4(const Somme_Compensee (&s)[Voies_Somme], __m256d& sommes, __m256d& corrections) {
    sommes = _mm256_set_pd(s[3].Somme, s[2].Somme, s[1].Somme, s[0].Somme);
    corrections = _mm256_set_pd(s[3].Correction, s[2].Correction, s[1].Correction, s[0].Correction);
}
AVX inline void Range_4(__m256d sommes, __m256d corrections, Somme_Compensee (&s)[Voies_Somme]) {
    alignas(32) double a[4], b[4];
    _mm256_store_pd(a, sommes);
    _mm256_store_pd(b, corrections);
    for (std::size_t i = 0; i < Voies_Somme; ++i) {
        s[i] = {a[i], b[i]};
    }
}

// Values i to i + 3 of four rows of doubles `pas` apart, a column each.
AVX inline void Transpose_4(const double* q, std::size_t pas, __m256d (&c)[4]) {
    const __m256d r0 = _mm256_loadu_pd(q), r1 = _mm256_loadu_pd(q + pas);
    const __m256d r2 = _mm256_loadu_pd(q + 2 * pas), r3 = _mm256_loadu_pd(q + 3 * pas);
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
    c[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    c[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    c[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    c[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// Four facets at a time, one in each lane of 256-bit registers: each lane does, operation for
// operation, what Mesure_Facette does (IEEE operations are rounded alike in a lane and alone;
// there is no fused multiply-add in AVX), and std::max(a, b) is max(b, a) of the instruction set.
// A group in which a length is too small for its square (or is not a number) goes to
// Mesure_Facette, as do the facets that do not fill a group of four with stored normals. The sums
// and the box take the facets in their order; `debut` is a multiple of four, so that lane j sums
// facet k + j into sum (k + j) mod 4. Returns where it stopped.
static_assert(Voies_Somme == 4);

AVX std::size_t Mesure_Avx(const Vue_Facettes& f, std::size_t debut, std::size_t fin, const Point3D& origine,
                           Cumul& c) {
    static_assert(sizeof(Point3D) == 3 * sizeof(double));
    const std::size_t fin_groupes = std::min(fin, std::max(debut, f.Nb_Normales));
    const __m256d petite = _mm256_set1_pd(Petite_Longueur), plus_grand = _mm256_set1_pd(DBL_MAX);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d ox = _mm256_set1_pd(origine.X), oy = _mm256_set1_pd(origine.Y),
                  oz = _mm256_set1_pd(origine.Z);
    // The box as (X, Y, Z, unused): a corner read as its three coordinates, min(p, m) being
    // std::min(m, p) and max(p, m) std::max(m, p) lane by lane.
    const __m256i trois = _mm256_set_epi64x(0, -1, -1, -1);
    __m256d min = _mm256_set_pd(0.0, c.Min_Z, c.Min_Y, c.Min_X),
            max = _mm256_set_pd(0.0, c.Max_Z, c.Max_Y, c.Max_X);
    __m256d aires, corrections_aires, volumes, corrections_volumes;
    Charge_4(c.Aire, aires, corrections_aires);
    Charge_4(c.Volume, volumes, corrections_volumes);
    const auto range = [&]() __attribute__((target("avx"))) {
        alignas(32) double b[8];
        _mm256_store_pd(b, min);
        _mm256_store_pd(b + 4, max);
        c.Min_X = b[0], c.Min_Y = b[1], c.Min_Z = b[2], c.Max_X = b[4], c.Max_Y = b[5], c.Max_Z = b[6];
        Range_4(aires, corrections_aires, c.Aire);
        Range_4(volumes, corrections_volumes, c.Volume);
    };
    std::size_t k = debut;
    for (; k + 4 <= fin_groupes; k += 4) {
        const double* const q = &f.Sommets[3 * k].X;
        // The four facets' nine coordinates, a.X to c.Z, a register each.
        __m256d debut_facettes[4], suite_facettes[4];
        Transpose_4(q, 9, debut_facettes);
        Transpose_4(q + 4, 9, suite_facettes);
        const __m256d ax = debut_facettes[0], ay = debut_facettes[1], az = debut_facettes[2];
        const __m256d bx = debut_facettes[3], by = suite_facettes[0], bz = suite_facettes[1];
        const __m256d cx = suite_facettes[2], cy = suite_facettes[3];
        const __m256d cz = _mm256_set_pd(q[35], q[26], q[17], q[8]);
        const __m256d abx = _mm256_sub_pd(bx, ax), aby = _mm256_sub_pd(by, ay), abz = _mm256_sub_pd(bz, az);
        const __m256d acx = _mm256_sub_pd(cx, ax), acy = _mm256_sub_pd(cy, ay), acz = _mm256_sub_pd(cz, az);
        const __m256d bcx = _mm256_sub_pd(cx, bx), bcy = _mm256_sub_pd(cy, by), bcz = _mm256_sub_pd(cz, bz);
        const __m256d nx = _mm256_sub_pd(_mm256_mul_pd(aby, acz), _mm256_mul_pd(abz, acy));
        const __m256d ny = _mm256_sub_pd(_mm256_mul_pd(abz, acx), _mm256_mul_pd(abx, acz));
        const __m256d nz = _mm256_sub_pd(_mm256_mul_pd(abx, acy), _mm256_mul_pd(aby, acx));
        const __m256d double_aire = _mm256_sqrt_pd(Scalaire_4(nx, ny, nz, nx, ny, nz));
        const __m256d cote =
            _mm256_sqrt_pd(_mm256_max_pd(Scalaire_4(bcx, bcy, bcz, bcx, bcy, bcz),
                                         _mm256_max_pd(Scalaire_4(acx, acy, acz, acx, acy, acz),
                                                       Scalaire_4(abx, aby, abz, abx, aby, abz))));
        const __m256d simples = _mm256_and_pd(_mm256_cmp_pd(double_aire, petite, _CMP_GE_OQ),
                                              _mm256_cmp_pd(cote, petite, _CMP_GE_OQ));
        if (_mm256_movemask_pd(simples) != 0xF) {
            range();
            for (std::size_t j = k; j < k + 4; ++j) {
                Mesure_Facette(f, j, origine, c);
            }
            min = _mm256_set_pd(0.0, c.Min_Z, c.Min_Y, c.Min_X);
            max = _mm256_set_pd(0.0, c.Max_Z, c.Max_Y, c.Max_X);
            Charge_4(c.Aire, aires, corrections_aires);
            Charge_4(c.Volume, volumes, corrections_volumes);
            continue;
        }
        Ajoute_4(aires, corrections_aires, _mm256_mul_pd(_mm256_set1_pd(0.5), double_aire));
        const __m256d volume = _mm256_div_pd(
            Scalaire_4(_mm256_sub_pd(ax, ox), _mm256_sub_pd(ay, oy), _mm256_sub_pd(az, oz), nx, ny, nz),
            _mm256_set1_pd(6.0));
        const __m256d finis = _mm256_and_pd(_mm256_cmp_pd(double_aire, plus_grand, _CMP_LE_OQ),
                                            _mm256_cmp_pd(cote, plus_grand, _CMP_LE_OQ));
        const __m256d loin =
            Max_4(Max_4(Abs_4(ax), Abs_4(bx), Abs_4(cx)), Max_4(Abs_4(ay), Abs_4(by), Abs_4(cy)),
                  Max_4(Abs_4(az), Abs_4(bz), Abs_4(cz)));
        const __m256d borne =
            _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(Seuil_Degenere), cote), _mm256_max_pd(loin, cote));
        const __m256d degenerees = _mm256_and_pd(finis, _mm256_cmp_pd(double_aire, borne, _CMP_LE_OQ));
        const double* const r = &f.Normales[k].X;
        const __m256d sx = _mm256_set_pd(r[9], r[6], r[3], r[0]);
        const __m256d sy = _mm256_set_pd(r[10], r[7], r[4], r[1]);
        const __m256d sz = _mm256_set_pd(r[11], r[8], r[5], r[2]);
        const __m256d longueur_s = _mm256_sqrt_pd(Scalaire_4(sx, sy, sz, sx, sy, sz));
        const __m256d s_valide = _mm256_and_pd(_mm256_cmp_pd(longueur_s, zero, _CMP_GT_OQ),
                                               _mm256_cmp_pd(longueur_s, plus_grand, _CMP_LE_OQ));
        const __m256d accord = _mm256_and_pd(
            s_valide,
            _mm256_cmp_pd(Scalaire_4(sx, sy, sz, nx, ny, nz),
                          _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(Cos_45), longueur_s), double_aire),
                          _CMP_NLT_UQ));
        const __m256d discordantes = _mm256_andnot_pd(_mm256_or_pd(degenerees, accord), finis);
        c.Degenerees += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_pd(degenerees)));
        c.Discordantes += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_pd(discordantes)));
        Ajoute_4(volumes, corrections_volumes, volume);
        const auto elargit = [&](int i) __attribute__((target("avx"), always_inline)) {
            const __m256d p = _mm256_maskload_pd(q + 3 * i, trois);
            min = _mm256_min_pd(p, min);
            max = _mm256_max_pd(p, max);
        };
        elargit(0), elargit(1), elargit(2), elargit(3), elargit(4), elargit(5);
        elargit(6), elargit(7), elargit(8), elargit(9), elargit(10), elargit(11);
    }
    range();
    return k;
}
#undef AVX
#endif

} // namespace

Point3D Origine_Volume(const Vue_Facettes& f) {
    return f.Completes > 0 ? f.Sommets[0] : Point3D{};
}

// The running values are kept in locals, written back once: the record may share cache lines with
// those of neighbouring runs that other threads write.
void Mesure_Suite(const Vue_Facettes& f, std::size_t debut, std::size_t fin, const Point3D& origine,
                  Mesures_Suite& suite) {
    if (debut >= fin) {
        return;
    }
    if (!suite.Boite_Definie) {
        suite.Min = suite.Max = f.Sommets[3 * debut];
        suite.Boite_Definie = true;
    }
    Cumul c{{suite.Aire[0], suite.Aire[1], suite.Aire[2], suite.Aire[3]},
            {suite.Volume[0], suite.Volume[1], suite.Volume[2], suite.Volume[3]},
            suite.Degenerees,
            suite.Normales_Discordantes,
            suite.Min.X,
            suite.Min.Y,
            suite.Min.Z,
            suite.Max.X,
            suite.Max.Y,
            suite.Max.Z};
    std::size_t k = debut;
#ifdef NUBRIK_MESURES_AVX
    if (__builtin_cpu_supports("avx")) {
        for (; k < fin && k % Voies_Somme != 0; ++k) {
            Mesure_Facette(f, k, origine, c);
        }
        k = Mesure_Avx(f, k, fin, origine, c);
    }
#endif
    for (; k < fin; ++k) {
        Mesure_Facette(f, k, origine, c);
    }
    std::copy(std::begin(c.Aire), std::end(c.Aire), suite.Aire);
    std::copy(std::begin(c.Volume), std::end(c.Volume), suite.Volume);
    suite.Degenerees = c.Degenerees;
    suite.Normales_Discordantes = c.Discordantes;
    suite.Min = {c.Min_X, c.Min_Y, c.Min_Z};
    suite.Max = {c.Max_X, c.Max_Y, c.Max_Z};
}

Mesures_Facettes Combine_Mesures(const Vue_Facettes& f, const std::vector<Mesures_Suite>& suites) {
    Mesures_Facettes r;
    Somme_Compensee aire, volume;
    for (const Mesures_Suite& m : suites) {
        for (std::size_t v = 0; v < Voies_Somme; ++v) {
            aire.Ajoute(m.Aire[v]);
            volume.Ajoute(m.Volume[v]);
        }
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
    r.Degenerees += static_cast<std::int64_t>(f.Nb_Facettes - f.Completes);
    return r;
}
