#include "tests/support/Lecture_Seule.h"

namespace {

// Mounts the folder given as $1 over itself read-only, then runs the rest of the arguments.
const char* const Script =
    "d=$1; shift; mount --bind \"$d\" \"$d\" && mount -o remount,bind,ro \"$d\" \"$d\" && "
    "exec \"$@\"";

std::vector<std::string> Arguments(const std::filesystem::path& lecture_seule,
                                   const std::vector<std::string>& suite) {
    std::vector<std::string> a{"-rm", "sh", "-c", Script, "sh", lecture_seule.string()};
    a.insert(a.end(), suite.begin(), suite.end());
    return a;
}

} // namespace

std::optional<Resultat_Processus> Lance_En_Lecture_Seule(const std::filesystem::path& lecture_seule,
                                                         const std::string& programme,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& dossier) {
    // First the mount alone, with a program that only succeeds: a failure is the system's refusal.
    if (Lance("/usr/bin/unshare", Arguments(lecture_seule, {"true"}), dossier).Statut != 0) {
        return std::nullopt;
    }
    std::vector<std::string> suite{programme};
    suite.insert(suite.end(), arguments.begin(), arguments.end());
    return Lance("/usr/bin/unshare", Arguments(lecture_seule, suite), dossier);
}
