#pragma once
// Runs programs that see a folder as another filesystem (read-only, or a small full one): the
// mount is made in a user and mount namespace of the child's own (unshare -rm), which neither needs
// root nor touches the machine's mounts.

#include "tests/support/Processus.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs the shell script `script` in such a namespace, with `arguments` as $1, $2..., in the folder
// `dossier` (its outputs go there, so that folder must not be one the script mounts over); nothing
// when the system refuses such namespaces.
std::optional<Resultat_Processus> Lance_Dans_Un_Espace(const std::string& script,
                                                       const std::vector<std::string>& arguments,
                                                       const std::filesystem::path& dossier);

// Runs `programme` with `arguments` while `lecture_seule` is mounted over itself read-only.
std::optional<Resultat_Processus> Lance_En_Lecture_Seule(const std::filesystem::path& lecture_seule,
                                                         const std::string& programme,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& dossier);
