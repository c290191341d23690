#pragma once
// Runs a program that sees one folder read-only, as on a read-only filesystem: the folder is
// mounted over itself read-only in a user and mount namespace of the child's own (unshare -rm),
// which neither needs root nor touches the machine's mounts.

#include "tests/support/Processus.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs `programme` with `arguments` in the folder `dossier` (its outputs go there, so it must not
// be inside `lecture_seule`); nothing when the system refuses such namespaces.
std::optional<Resultat_Processus> Lance_En_Lecture_Seule(const std::filesystem::path& lecture_seule,
                                                         const std::string& programme,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& dossier);
