#pragma once
// Whether a short word occurs in a line held in the line reader's buffer: sixteen places are tried
// at once, on the word's first and last characters, and only those candidates are compared in
// full. Faster than a search through memchr for lines of a few dozen characters.

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// `mot` has at least two characters; the 15 bytes after the text must be readable (their values
// do not matter), as they are after any line in the reader's buffer.
inline bool Contient_Mot(std::string_view texte, std::string_view mot) {
#if defined(__SSE2__)
    const std::size_t n = texte.size();
    const std::size_t k = mot.size();
    const char* p = texte.data();
    const __m128i premier = _mm_set1_epi8(mot.front());
    const __m128i dernier = _mm_set1_epi8(mot.back());
    for (std::size_t i = 0; i + k <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k - 1));
        auto masque = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, premier), _mm_cmpeq_epi8(b, dernier))));
        while (masque != 0) {
            const auto j = static_cast<std::size_t>(__builtin_ctz(masque));
            if (i + j + k > n) {
                return false; // this candidate and the later ones run past the text
            }
            if (std::memcmp(p + i + j + 1, mot.data() + 1, k - 2) == 0) {
                return true;
            }
            masque &= masque - 1;
        }
    }
    return false;
#else
    return texte.find(mot) != std::string_view::npos;
#endif
}
