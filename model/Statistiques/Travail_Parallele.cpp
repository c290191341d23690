#include "model/Statistiques/Travail_Parallele.h"

#include <new>
#include <system_error>
#include <utility>

Equipe_Fils::Equipe_Fils(unsigned fils) : voulus_(fils > 1 ? fils : 1) {}

void Equipe_Fils::Demarre() {
    demarres_ = true;
    try {
        fils_.reserve(voulus_ - 1);
        for (unsigned i = 1; i < voulus_; ++i) {
            fils_.emplace_back(&Equipe_Fils::Travaille, this, i);
        }
    } catch (const std::system_error&) {
        // Fewer threads than wished: those started and the calling one share the tasks.
    } catch (const std::bad_alloc&) {
    }
}

Equipe_Fils::~Equipe_Fils() {
    {
        const std::lock_guard verrou(garde_);
        arret_ = true;
    }
    reveil_.notify_all();
    for (std::thread& f : fils_) {
        f.join();
    }
}

void Equipe_Fils::Prend_Taches(const Tache* tache, std::size_t nombre, unsigned fil) {
    for (std::size_t i; (i = suivante_.fetch_add(1, std::memory_order_relaxed)) < nombre;) {
        try {
            (*tache)(i, fil);
        } catch (...) {
            const std::lock_guard verrou(garde_);
            if (!erreur_) {
                erreur_ = std::current_exception();
            }
            suivante_.store(nombre, std::memory_order_relaxed); // the others stop at their next task
        }
    }
}

void Equipe_Fils::Travaille(unsigned fil) {
    std::size_t vue = 0;
    for (;;) {
        const Tache* tache = nullptr;
        std::size_t nombre = 0;
        {
            std::unique_lock verrou(garde_);
            reveil_.wait(verrou, [&] { return arret_ || passe_ != vue; });
            if (arret_) {
                return;
            }
            vue = passe_;
            tache = tache_;
            nombre = nombre_;
            ++en_cours_;
        }
        Prend_Taches(tache, nombre, fil);
        {
            const std::lock_guard verrou(garde_);
            --en_cours_;
        }
        fin_.notify_all();
    }
}

void Equipe_Fils::Execute(std::size_t nombre, const Tache& tache) {
    {
        // A thread that woke after the previous pass ended leaves it first: it finds no task there.
        std::unique_lock verrou(garde_);
        fin_.wait(verrou, [&] { return en_cours_ == 0; });
        tache_ = &tache;
        nombre_ = nombre;
        suivante_.store(0, std::memory_order_relaxed);
        erreur_ = nullptr;
        ++passe_;
    }
    if (nombre > 1) {
        if (!demarres_) {
            Demarre(); // each joins this pass as it starts
        } else if (!fils_.empty()) {
            reveil_.notify_all();
        }
    }
    Prend_Taches(&tache, nombre, 0);
    std::exception_ptr erreur;
    {
        // Every task handed out is done once each thread that joined the pass has left it; one that
        // has not joined yet finds none left.
        std::unique_lock verrou(garde_);
        fin_.wait(verrou, [&] { return en_cours_ == 0; });
        erreur = std::exchange(erreur_, nullptr);
    }
    if (erreur) {
        std::rethrow_exception(erreur);
    }
}
