#include "model/Statistiques/Travail_Parallele.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

unsigned Fils_Maximum() noexcept {
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

void Execute_Taches(std::size_t nombre, const std::function<void(std::size_t, unsigned)>& tache) {
    std::atomic<std::size_t> suivante{0};
    std::exception_ptr premiere_erreur;
    std::mutex garde_erreur;
    auto travaille = [&](unsigned fil) {
        for (std::size_t i; (i = suivante.fetch_add(1, std::memory_order_relaxed)) < nombre;) {
            try {
                tache(i, fil);
            } catch (...) {
                const std::lock_guard verrou(garde_erreur);
                if (!premiere_erreur) {
                    premiere_erreur = std::current_exception();
                }
                suivante.store(nombre, std::memory_order_relaxed); // the others stop at their next task
            }
        }
    };
    std::vector<std::thread> fils;
    const std::size_t voulus = std::min<std::size_t>(Fils_Maximum(), nombre);
    if (voulus > 1) {
        try {
            fils.reserve(voulus - 1);
            for (std::size_t i = 1; i < voulus; ++i) {
                fils.emplace_back(travaille, static_cast<unsigned>(i));
            }
        } catch (const std::system_error&) {
            // Fewer threads than wished: those started and this one share the tasks.
        } catch (const std::bad_alloc&) {
        }
    }
    travaille(0);
    for (std::thread& f : fils) {
        f.join();
    }
    if (premiere_erreur) {
        std::rethrow_exception(premiere_erreur);
    }
}
