#pragma once
// How many threads a pass over a large part of a mesh uses, the calling one included: the one rule
// of the readers and of the mesh's figures.

#include <cstdint>

// The most threads a pass uses: beyond, the passes are bound by memory.
constexpr unsigned Fils_Paralleles_Max = 8;
// The standard size from which a pass goes to threads: below, starting them costs more than
// they save.
constexpr std::uint64_t Seuil_Paralleles_Standard = std::uint64_t{8} << 20;

// For a pass over `octets` bytes: 1 below `seuil` (and for nothing at all); from it on, `forces`
// when it is not 0, otherwise one per core the process may run on, at most Fils_Paralleles_Max,
// and 1 on fewer than three cores (on two, the single-thread passes, whose helpers already use the
// second core, were measured as fast or faster).
unsigned Fils_Paralleles(std::uint64_t octets, std::uint64_t seuil, unsigned forces);
