/*
 * Reads the view-state globals, the bounding box and the process's memory figures without changing
 * them, so the soak can look between two actions. The functions are independent and keep no state.
 */
#include "tests/soak/Controles_Soak.h"

#include <malloc.h>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes allocated (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "model/Etat_Vue.h"
#include "model/Maillage.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

std::string Valeurs_Non_Finies() {
    std::string t;
    auto verifie = [&](const char* nom, double v) {
        if (!std::isfinite(v)) {
            t += std::string(nom) + "=" + std::to_string(v) + " ";
        }
    };
    verifie("Rot_X", Rot_X);
    verifie("Rot_Y", Rot_Y);
    verifie("Rot_Z", Rot_Z);
    verifie("Trans_H", Trans_H);
    verifie("Trans_V", Trans_V);
    verifie("Echelle", Echelle);
    verifie("Pas_Zoom", Pas_Zoom);
    verifie("Alpha", Alpha);
    verifie("Old_X", Old_X);
    verifie("Old_Y", Old_Y);
    return t;
}

bool Ajustement_Echoue(bool& incertain) {
    incertain = false;
    if (Enc_Min.X > Enc_Max.X || Enc_Min.Y > Enc_Max.Y || Enc_Min.Z > Enc_Max.Z) {
        return true;
    }
    const double d = std::hypot(Enc_Max.X - Enc_Min.X, Enc_Max.Y - Enc_Min.Y, Enc_Max.Z - Enc_Min.Z);
    // Catches extents whose difference overflows to infinity, and NaN bounds, which get past the
    // comparisons above because they compare false.
    if (!std::isfinite(d)) {
        return true;
    }
    // Within one unit of the limit the answer is still given but flagged: 46288.0 is 0.8 above, so
    // it returns true with incertain set.
    incertain = std::fabs(d - 46287.2) < 1.0;
    return d >= 46287.2;
}

std::uint64_t Tas_Vivant() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    // Blocks that malloc maps directly are counted in hblkhd, outside uordblks.
    return m.uordblks + m.hblkhd;
#endif
}

std::uint64_t Memoire_Residente() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long long taille = 0;
    unsigned long long residente = 0;
    const int lus = std::fscanf(f, "%llu %llu", &taille, &residente);
    std::fclose(f);
    // The file counts in pages, total size first; 0 stands for a failed read.
    return lus == 2 ? residente * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}
