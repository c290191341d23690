/*
 * Runs a shell script under unshare, after a trial mount that tells a system refusing namespaces
 * (nullopt) from a script that fails (a result with its status). The read-only variant is one such
 * script, given the folder first and the command after it.
 */
#include "tests/support/Espace_Montage.h"

std::optional<Resultat_Processus> Lance_Dans_Un_Espace(const std::string& script,
                                                       const std::vector<std::string>& arguments,
                                                       const std::filesystem::path& dossier) {
    // First a namespace with a mount and nothing else: a failure is the system's refusal.
    if (Lance("/usr/bin/unshare", {"-rm", "mount", "-t", "tmpfs", "tmpfs", dossier.string()}, dossier)
            .Statut != 0) {
        return std::nullopt;
    }
    // The last "sh" becomes $0, so the caller's arguments start at $1.
    std::vector<std::string> a{"-rm", "sh", "-c", script, "sh"};
    a.insert(a.end(), arguments.begin(), arguments.end());
    return Lance("/usr/bin/unshare", a, dossier);
}

std::optional<Resultat_Processus> Lance_En_Lecture_Seule(const std::filesystem::path& lecture_seule,
                                                         const std::string& programme,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& dossier) {
    std::vector<std::string> suite{lecture_seule.string(), programme};
    suite.insert(suite.end(), arguments.begin(), arguments.end());
    // The bind makes the folder a mount point, which the remount needs. After exec the status is
    // the program's own.
    return Lance_Dans_Un_Espace("d=$1; shift; mount --bind \"$d\" \"$d\" && "
                                "mount -o remount,bind,ro \"$d\" \"$d\" && exec \"$@\"",
                                suite, dossier);
}
