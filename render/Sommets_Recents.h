#pragma once
// What the vertex-array conversions share: the last vertex seen at each of a few recent positions,
// and which normals light as ordinary numbers.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The last vertex seen at each of a few positions, looked up by a hash of the position's bits:
// enough to find the corners a facet shares with its recent neighbours, which is all the
// renderer's vertex cache can use.
class Sommets_Recents {
  public:
    Sommets_Recents() { cases_.fill(Case{}); }

    // The vertex already seen at exactly `p` (same bits), or `numero` after recording it there.
    std::uint32_t Cherche_Ou_Retient(const std::array<float, 3>& p, std::uint32_t numero) {
        Case& c = cases_[Hache(p)];
        if (c.numero != Aucun && Memes_Bits(c.position, p)) {
            return c.numero;
        }
        c = Case{numero, p};
        return numero;
    }
    // The vertex seen at exactly `p`, or Aucun; records nothing.
    std::uint32_t Cherche(const std::array<float, 3>& p) const {
        const Case& c = cases_[Hache(p)];
        return c.numero != Aucun && Memes_Bits(c.position, p) ? c.numero : Aucun;
    }
    void Retient(const std::array<float, 3>& p, std::uint32_t numero) { cases_[Hache(p)] = Case{numero, p}; }

    static constexpr std::uint32_t Aucun = UINT32_MAX;

  private:
    static constexpr std::size_t Taille = 1024;
    struct Case {
        std::uint32_t numero = Aucun;
        std::array<float, 3> position{};
    };
    std::array<Case, Taille> cases_;

    static bool Memes_Bits(const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::bit_cast<std::array<std::uint32_t, 3>>(a) ==
               std::bit_cast<std::array<std::uint32_t, 3>>(b);
    }
    static std::size_t Hache(const std::array<float, 3>& p) {
        const auto b = std::bit_cast<std::array<std::uint32_t, 3>>(p);
        std::uint32_t h = (b[0] * 0x9E3779B1U) ^ (b[1] * 0x85EBCA77U) ^ (b[2] * 0xC2B2AE3DU);
        h ^= h >> 15;
        h *= 0x2C1B3C6DU;
        h ^= h >> 12;
        return h & (Taille - 1);
    }
};

// Whether the fixed-function lighting of a normal is an ordinary number: finite components, none so
// large or so small (bar zeros) that normalising it overflows or underflows.
inline bool Normale_Ordinaire(float x, float y, float z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        return false;
    }
    const float m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    return m >= 0x1p-40F && m <= 0x1p40F;
}
