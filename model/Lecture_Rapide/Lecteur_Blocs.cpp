/*
 * Hands out a run of bytes in blocks, alternating two buffers: while the caller works on one, the
 * helper fills the other. At most one request is pending, made by the constructor or at the end of
 * Suivant, and the next Suivant waits for it before moving the descriptor's offset. Without a
 * helper from the start, Lit_A fills the first buffer by position each time.
 */
#include "model/Lecture_Rapide/Lecteur_Blocs.h"

#include <algorithm>
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

std::int64_t Lit_A(int fd, char* tampon, std::uint64_t taille, std::uint64_t position) {
    std::uint64_t lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(fd, tampon + lus, taille - lus, static_cast<off_t>(position + lus));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        lus += static_cast<std::uint64_t>(n);
    }
    return static_cast<std::int64_t>(lus);
}

Lecteur_Blocs::Lecteur_Blocs(int fd, std::uint64_t debut, std::uint64_t octets, std::uint64_t taille_bloc)
    : fd_(fd), position_(debut), restants_(octets), taille_bloc_(taille_bloc) {
    tampons_[0] = std::make_unique<unsigned char[]>(taille_bloc_);
    if (restants_ > taille_bloc_) {
        try {
            tampons_[1] = std::make_unique<unsigned char[]>(taille_bloc_);
            // The helper reads from the descriptor's own offset; if that cannot be set, anticipee_
            // stays null and Suivant reads by position.
            if (::lseek(fd_, static_cast<off_t>(position_), SEEK_SET) >= 0) {
                anticipee_ = std::make_unique<Lecture_Anticipee>(fd_);
                Demande();
            }
        } catch (...) {
            anticipee_.reset(); // no thread: the blocks are read in turn
        }
    }
}

std::int64_t Lecteur_Blocs::Suivant(const unsigned char*& octets) {
    // With a helper, this equals the size last asked of it, as restants_ has not changed since
    // Demande.
    const std::uint64_t voulus = std::min(taille_bloc_, restants_);
    unsigned char* tampon = tampons_[courant_].get();
    std::int64_t lus;
    if (anticipee_ != nullptr) {
        const ssize_t n = anticipee_->Attends();
        if (n < 0) {
            return -1;
        }
        lus = n;
        if (n > 0 && static_cast<std::uint64_t>(n) < voulus) {
            // A short read before the end: the rest by position, and the offset put after it.
            const std::int64_t suite =
                Lit_A(fd_, reinterpret_cast<char*>(tampon) + n, voulus - static_cast<std::uint64_t>(n),
                      position_ + static_cast<std::uint64_t>(n));
            if (suite < 0) {
                return -1;
            }
            lus += suite;
            // pread leaves the offset alone: with 100 bytes wanted and 60 read ahead, it still
            // stands at position_ + 60, 40 short of where the next request must start.
            if (::lseek(fd_, static_cast<off_t>(position_ + lus), SEEK_SET) < 0) {
                return -1;
            }
        }
    } else {
        lus = Lit_A(fd_, reinterpret_cast<char*>(tampon), voulus, position_);
        if (lus < 0) {
            return -1;
        }
    }
    octets = tampon;
    position_ += static_cast<std::uint64_t>(lus);
    restants_ -= static_cast<std::uint64_t>(lus);
    if (anticipee_ != nullptr) {
        if (static_cast<std::uint64_t>(lus) == voulus && restants_ > 0) {
            // The next request fills the other buffer, so the block being returned stays valid
            // until the next call.
            courant_ ^= 1;
            Demande();
        } else {
            anticipee_.reset();
        }
    }
    return lus;
}

void Lecteur_Blocs::Demande() {
    anticipee_->Demande(reinterpret_cast<char*>(tampons_[courant_].get()), std::min(taille_bloc_, restants_));
}
