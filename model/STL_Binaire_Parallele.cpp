#include "model/STL_Binaire_Parallele.h"

#include "model/Examen_STL.h"
#include "model/Fils_Paralleles.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Format_Binaire;

// About 1 MiB of records, as the block-by-block reader's blocks.
constexpr std::uint64_t Facettes_Par_Morceau = 20972;

// What one run gave. Written by the thread that took it, read by the caller after the join.
struct Morceau {
    Bilan_Conversion Bilan;
    Arret_Binaire Arret;
};

class Lecture_Parallele {
  public:
    Lecture_Parallele(int fd, std::uint64_t a_lire, Tableaux_Binaires& t, std::uint64_t par_morceau)
        : fd_(fd), a_lire_(a_lire), par_morceau_(par_morceau), destination_(t.Destination(0)),
          morceaux_((a_lire + par_morceau - 1) / par_morceau) {}

    // Takes runs in file order until none is left or one before stopped the read.
    void Travaille(unsigned char* tampon) {
        for (;;) {
            const std::uint64_t k = prochain_.fetch_add(1, std::memory_order_relaxed);
            if (k >= morceaux_.size() || k > arret_.load(std::memory_order_relaxed)) {
                return;
            }
            if (!Lit(k, tampon)) {
                Arrete_A(k);
            }
        }
    }

    // Goes over the runs in file order; see the header.
    Arret_Binaire Bilan(std::uint64_t& lues) {
        for (Morceau& m : morceaux_) {
            const Arret_Binaire::Cause quoi = m.Arret.Quoi;
            if (quoi == Arret_Binaire::Cause::Erreur_Lecture || quoi == Arret_Binaire::Cause::Exception) {
                return m.Arret;
            }
            m.Bilan.Boite.Reporte();
            lues += m.Bilan.Converties;
            if (quoi != Arret_Binaire::Cause::Aucune) {
                return m.Arret;
            }
        }
        return {};
    }

  private:
    // Reads and converts run k; false when it stops the read.
    bool Lit(std::uint64_t k, unsigned char* tampon) {
        Morceau& m = morceaux_[k];
        const std::uint64_t premiere = k * par_morceau_;
        const std::uint64_t voulues = std::min(par_morceau_, a_lire_ - premiere);
        const std::int64_t n = Lit_A(fd_, reinterpret_cast<char*>(tampon), voulues * Taille_Facette,
                                     Debut_Facettes + premiere * Taille_Facette);
        if (n < 0) {
            m.Arret.Quoi = Arret_Binaire::Cause::Erreur_Lecture;
            return false;
        }
        const std::uint64_t recues = static_cast<std::uint64_t>(n) / Taille_Facette;
        try {
            const Destination_Facettes d{destination_.Normales + premiere, destination_.Centres + premiere,
                                         destination_.Sommets + 3 * premiere};
            m.Bilan = Convertit_Facettes(tampon, recues, d);
        } catch (...) {
            m.Arret.Quoi = Arret_Binaire::Cause::Exception;
            m.Arret.Exception = std::current_exception();
            return false;
        }
        if (m.Bilan.Partie != 0) {
            m.Arret.Quoi = Arret_Binaire::Cause::Non_Fini;
            m.Arret.Partie = m.Bilan.Partie;
            return false;
        }
        if (recues < voulues) {
            // Fewer bytes than fstat promised: the file shrank while being read.
            m.Arret.Quoi = Arret_Binaire::Cause::Courte;
            return false;
        }
        return true;
    }

    void Arrete_A(std::uint64_t k) {
        std::uint64_t vu = arret_.load(std::memory_order_relaxed);
        while (k < vu && !arret_.compare_exchange_weak(vu, k, std::memory_order_relaxed)) {
        }
    }

    const int fd_;
    const std::uint64_t a_lire_;
    const std::uint64_t par_morceau_;
    const Destination_Facettes destination_;
    std::vector<Morceau> morceaux_;
    std::atomic<std::uint64_t> prochain_{0};
    std::atomic<std::uint64_t> arret_{UINT64_MAX}; // the first run that stopped the read
};

// Joins the threads however the read ends.
struct Fils_Joints {
    std::vector<std::thread> fils;
    ~Fils_Joints() {
        for (std::thread& f : fils) {
            f.join();
        }
    }
};

} // namespace

unsigned Fils_Lecture_Binaire(const Decoupe_Binaire& decoupe, std::uint64_t octets) {
    const std::uint64_t seuil =
        decoupe.Seuil_Octets == UINT64_MAX ? Decoupe_Binaire::Seuil_Standard : decoupe.Seuil_Octets;
    return Fils_Paralleles(octets, seuil, decoupe.Fils);
}

Arret_Binaire Lit_Binaire_Parallele(int fd, std::uint64_t a_lire, Tableaux_Binaires& t, std::uint64_t& lues,
                                    unsigned fils, std::uint64_t par_morceau) {
    if (par_morceau == 0) {
        par_morceau = Facettes_Par_Morceau;
    }
    par_morceau = std::min(par_morceau, std::max<std::uint64_t>(a_lire, 1));
    Lecture_Parallele lecture(fd, a_lire, t, par_morceau);
    // One buffer per thread; without memory for more, fewer threads. Left unset: zeroing them here
    // would fault in their pages one thread after the other before each thread starts, where
    // their first read faults them in on the threads, side by side.
    const std::size_t octets = static_cast<std::size_t>(par_morceau * Taille_Facette);
    std::vector<std::unique_ptr<unsigned char[]>> tampons;
    tampons.push_back(std::make_unique_for_overwrite<unsigned char[]>(octets));
    {
        Fils_Joints aides;
        try {
            for (unsigned i = 1; i < fils; ++i) {
                tampons.push_back(std::make_unique_for_overwrite<unsigned char[]>(octets));
                aides.fils.emplace_back(&Lecture_Parallele::Travaille, &lecture, tampons.back().get());
            }
        } catch (...) {
            // Fewer threads: the runs go to those started and to this one.
        }
        lecture.Travaille(tampons.front().get());
    }
    return lecture.Bilan(lues);
}
