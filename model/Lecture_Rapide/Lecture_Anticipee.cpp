/*
 * Passes one read at a time to a helper thread: Demande posts the buffer and size under the mutex,
 * Travaille reads, and Attends collects the result before the next Demande.
 */
#include "model/Lecture_Rapide/Lecture_Anticipee.h"

#include <cerrno>
#include <unistd.h>

// aide_ is declared last, so the mutex and flags exist before the thread uses them.
Lecture_Anticipee::Lecture_Anticipee(int fd) : fd_(fd), aide_(&Lecture_Anticipee::Travaille, this) {}

Lecture_Anticipee::~Lecture_Anticipee() {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        arret_ = true;
    }
    signal_.notify_all();
    aide_.join();
}

void Lecture_Anticipee::Demande(char* tampon, std::size_t taille) {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        tampon_ = tampon;
        taille_ = taille;
        demandee_ = true;
        finie_ = false;
    }
    signal_.notify_all();
}

ssize_t Lecture_Anticipee::Attends() {
    std::unique_lock<std::mutex> garde(verrou_);
    signal_.wait(garde, [this] { return finie_; });
    // Consumes the result: a second Attends without a new Demande would block.
    finie_ = false;
    return resultat_;
}

void Lecture_Anticipee::Travaille() {
    std::unique_lock<std::mutex> garde(verrou_);
    for (;;) {
        signal_.wait(garde, [this] { return demandee_ || arret_; });
        // A pending request is served even when arret_ is set.
        if (!demandee_) {
            return;
        }
        demandee_ = false;
        char* const tampon = tampon_;
        const std::size_t taille = taille_;
        // Unlocked during the read, so the caller can take the mutex meanwhile.
        garde.unlock();
        ssize_t n;
        do {
            n = ::read(fd_, tampon, taille);
        } while (n < 0 && errno == EINTR);
        garde.lock();
        resultat_ = n;
        finie_ = true;
        signal_.notify_all();
    }
}
