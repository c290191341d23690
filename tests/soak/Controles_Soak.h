#pragma once
// The checks the soak makes between its actions: the view state holds only finite values, what
// the view's fit of the present bounding box will do, and the process's resident memory.

#include <cstdint>
#include <string>

// The view-state globals that are not finite, named ("Rot_X=nan ..."); "" when all are finite.
std::string Valeurs_Non_Finies();

// Whether the fit of the view to the present bounding box fails (an empty box, a diagonal of
// 46287.2 or more, or one beyond the float range); `incertain` is set when the diagonal is so
// close to the limit that rounding could go either way.
bool Ajustement_Echoue(bool& incertain);

// The resident set size of this process, in bytes (/proc/self/statm).
std::uint64_t Memoire_Residente();
// Bytes the process holds allocated through malloc now (the sanitizer's count in a sanitizer build):
// unlike the resident size, it leaves out what the allocators keep of freed memory, so a leak shows
// within a few KiB.
std::uint64_t Tas_Vivant();
