#pragma once
// Asks the kernel to back a large block of fresh memory with 2 MiB pages: filling it then costs a
// few hundred page faults instead of tens of thousands. Used for the mesh arrays' reserved storage
// and for the frames' vertex arrays.

#include <cstddef>

// Advises the whole 2 MiB pages that lie inside [debut, debut + octets); the parts at either end
// belong to neighbouring memory and are left alone. Only advice: a kernel without transparent huge
// pages, or one that refuses, changes nothing. Advice once, before the block is filled: moving a
// block that holds huge pages splits them again.
void Conseille_Grandes_Pages(const void* debut, std::size_t octets) noexcept;
