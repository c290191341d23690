/*
 * Turns binary facet records into normals, centres and vertices, growing a bounding box on the
 * way. Convertit_Facettes stops at the first record with a non-finite value and returns the count
 * converted, the part at fault and the box, which Reporte then passes on to Maj_Encombrement.
 * Tableaux_Binaires sizes the three arrays and hands out the pointers to write through.
 */
#include "model/Facettes_Binaires.h"

#include "geometry/Fonction.h"
#include "model/Examen_STL.h"

#include <bit>

namespace {

// Built byte by byte because records 50 bytes apart are not all aligned for a 32-bit read.
std::uint32_t Entier_LE(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// A 32-bit float whose exponent bits are all set is an infinity or a NaN.
inline bool Fini(std::uint32_t bits) {
    return (bits & 0x7f800000u) != 0x7f800000u;
}

inline Point3D Point_LE(const unsigned char* p) {
    return {static_cast<double>(std::bit_cast<float>(Entier_LE(p))),
            static_cast<double>(std::bit_cast<float>(Entier_LE(p + 4))),
            static_cast<double>(std::bit_cast<float>(Entier_LE(p + 8)))};
}

// The first non-finite value of a facet record: 0 none, 1 the normal, 2 to 4 a vertex.
int Premier_Non_Fini(const unsigned char* facette) {
    for (int v = 0; v < 12; ++v) {
        if (!Fini(Entier_LE(facette + 4 * v))) {
            // Three values per part: v = 2 gives 1, v = 3 gives 2, v = 11 gives 4.
            return v / 3 + 1;
        }
    }
    return 0;
}

} // namespace

void Boite_Facettes::Reporte() const {
    if (Min.X <= Max.X) { // at least one vertex
        Maj_Encombrement(Min);
        Maj_Encombrement(Max);
    }
}

Bilan_Conversion Convertit_Facettes(const unsigned char* octets, std::uint64_t facettes,
                                    const Destination_Facettes& d) {
    Bilan_Conversion b;
    std::uint64_t i = 0;
    for (; i < facettes; ++i) {
        const unsigned char* f = octets + i * Format_Binaire::Taille_Facette;
        // The whole record is checked before anything is written, so a refused facet leaves no
        // trace in the arrays or the box.
        b.Partie = Premier_Non_Fini(f);
        if (b.Partie != 0) [[unlikely]] {
            break;
        }
        d.Normales[i] = Normalise(Point_LE(f));
        Triangle T;
        for (std::size_t j = 0; j < 3; ++j) {
            T.Sommet[j] = Point_LE(f + 12 + 12 * j);
            d.Sommets[3 * i + j] = T.Sommet[j];
            b.Boite.Ajoute(T.Sommet[j]);
        }
        d.Centres[i] = Centre_Facette(T);
    }
    // After a break, i is the refused facet's index and so the count before it.
    b.Converties = i;
    return b;
}

std::vector<Pages_Avance::Zone> Tableaux_Binaires::Reserve(std::uint64_t n) {
    G_.Normales.Reserve(Borne(n));
    G_.Centres.Reserve(Borne(n));
    G_.Sommets.Reserve(3 * Borne(n));
    constexpr std::size_t P = sizeof(Point3D);
    // One element past the last facet is included: n = 10 gives 11 normals and 3 x 11 - 2 = 31
    // vertices.
    const auto elements = static_cast<std::size_t>(Borne(n)) + 1;
    return {{G_.Normales.Donnees(), elements * P, P},
            {G_.Centres.Donnees(), elements * P, P},
            {G_.Sommets.Donnees(), (3 * elements - 2) * P, 3 * P}};
}

void Tableaux_Binaires::Etend(std::uint64_t n) {
    G_.Normales.Etend_Sans_Zero(Borne(n));
    G_.Centres.Etend_Sans_Zero(Borne(n));
    G_.Sommets.Etend_Sans_Zero(3 * Borne(n));
}

void Tableaux_Binaires::Dimensionne(std::uint64_t n) {
    G_.Normales.Redimensionne(Borne(n));
    G_.Centres.Redimensionne(Borne(n));
    G_.Sommets.Redimensionne(3 * Borne(n));
}

void Tableaux_Binaires::Zero_Apres(std::uint64_t n) {
    G_.Normales[Borne(n)] = Point3D{};
    G_.Centres[Borne(n)] = Point3D{};
    G_.Sommets[3 * Borne(n)] = Point3D{};
}

// Convertit_Facettes indexes from 0, so these pointers make its facet 0 land on facet n: for n =
// 1000, vertices 3000 to 3002.
Destination_Facettes Tableaux_Binaires::Destination(std::uint64_t n) {
    return {&G_.Normales[Borne(n)], &G_.Centres[Borne(n)], &G_.Sommets[3 * Borne(n)]};
}
