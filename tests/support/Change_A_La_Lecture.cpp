/*
 * Lets a test alter a file at the moment other code starts reading it. The constructor sets the
 * inotify watch, then starts a thread that sleeps in poll until the first read or a timeout and
 * runs the change it was given. The functions at the end build such changes as closures holding
 * their own copies of the path and bytes. Fait joins the thread before it reads fait_, so that
 * field needs no lock.
 */
#include "tests/support/Change_A_La_Lecture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

Change_A_La_Lecture::Change_A_La_Lecture(const std::string& chemin, std::function<bool()> change)
    : inotify_(::inotify_init1(IN_CLOEXEC)) {
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, chemin.c_str(), IN_ACCESS) < 0) {
        throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
    }
    // The watch exists before the thread does, so a read that comes before poll is not missed: its
    // event waits in the descriptor.
    fil_ = std::thread([this, change = std::move(change)] {
        pollfd attente{inotify_, POLLIN, 0};
        // If nothing reads the file, poll gives up after ten seconds and fait_ stays false, so a
        // join cannot hang on it.
        if (::poll(&attente, 1, 10'000) == 1) {
            fait_ = change();
        }
    });
}

Change_A_La_Lecture::~Change_A_La_Lecture() {
    // Fait may have joined the thread already, and a second join would throw.
    if (fil_.joinable()) {
        fil_.join();
    }
    ::close(inotify_);
}

bool Change_A_La_Lecture::Fait() {
    fil_.join();
    return fait_;
}

namespace {

bool Ecrit_Tout(const std::string& chemin, int drapeaux, long position, const std::string& octets) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC | drapeaux);
    if (fd < 0) {
        return false;
    }
    const ssize_t n = drapeaux & O_APPEND ? ::write(fd, octets.data(), octets.size())
                                          : ::pwrite(fd, octets.data(), octets.size(), position);
    return ::close(fd) == 0 && n == static_cast<ssize_t>(octets.size());
}

} // namespace

std::function<bool()> Ajoute_A_La_Fin(const std::string& chemin, std::string octets) {
    return [chemin, octets = std::move(octets)] { return Ecrit_Tout(chemin, O_APPEND, 0, octets); };
}

std::function<bool()> Tronque_A(const std::string& chemin, long taille) {
    return [chemin, taille] { return ::truncate(chemin.c_str(), taille) == 0; };
}

std::function<bool()> Reecrit_A(const std::string& chemin, long position, std::string octets) {
    return [chemin, position, octets = std::move(octets)] { return Ecrit_Tout(chemin, 0, position, octets); };
}

void Vieillit(const std::string& chemin) {
    const timespec temps[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
    if (::utimensat(AT_FDCWD, chemin.c_str(), temps, 0) != 0) {
        throw std::runtime_error("utimensat: " + std::string(std::strerror(errno)));
    }
}
