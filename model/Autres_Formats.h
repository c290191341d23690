#pragma once
// Files that are not STL at all, known by their first bytes: images, archives and compressed files,
// documents, programs, other mesh formats, and text in UTF-16 or UTF-32 (with or without a byte
// order mark). Used by the examination of a file before either STL reader takes it.

#include <cstdint>
#include <string_view>

// What `debut`, the first bytes of a file of `taille` bytes (all of them, or at least the first
// 64 KiB), shows the file to be, as a French noun phrase ("une image PNG"); empty when they show
// no such format. A signature is only looked for at the start, whole: a binary STL header is free
// text, but none of these begins one.
std::string_view Autre_Format(std::string_view debut, std::uint64_t taille);
