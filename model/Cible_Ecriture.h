#pragma once
// The file a save writes: the path with its symbolic links followed to the end, so that a link
// stays a link and the file it designates receives the text, created there when it is missing.

#include <optional>
#include <string>
#include <sys/stat.h>

struct Cible_Ecriture {
    std::string Chemin;              // the path with its last component no longer a link
    std::optional<struct stat> Etat; // empty when no file exists there yet
};

// Follows the links of `chemin` (at most 40, a relative one read from the link's own folder) and
// looks at what they lead to. Fails, naming `chemin`, on a folder, a read-only file, a loop of
// links or a path that cannot be examined (a missing folder stays for the writer to report).
Cible_Ecriture Resout_Cible(const std::string& chemin);
