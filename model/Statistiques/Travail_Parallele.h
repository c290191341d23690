#pragma once
// A team of threads for the passes of one computation: started once, given several passes in
// turn, joined when destroyed. Each task writes only its own results, so what the callers combine
// afterwards, in task order, does not depend on which thread ran which task or on how many
// threads there were.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Equipe_Fils {
  public:
    using Tache = std::function<void(std::size_t tache, unsigned fil)>;

    // `fils` threads in all, the calling one included (at least one); fewer when no more can be
    // started. They start with the first pass, each taking tasks as soon as it runs.
    explicit Equipe_Fils(unsigned fils);
    ~Equipe_Fils();
    Equipe_Fils(const Equipe_Fils&) = delete;
    Equipe_Fils& operator=(const Equipe_Fils&) = delete;

    // The threads of the team, the calling one included: those wished for, at most.
    unsigned Fils() const noexcept { return voulus_; }

    // Runs tache(i, fil) for every i in 0..nombre-1, the tasks taken in order by whichever thread
    // is free, and returns once all are done; `fil`, below Fils(), names the thread running it (0
    // the calling one), so that a task may use scratch storage of that thread's own. An exception
    // thrown by a task stops the tasks not yet begun and is rethrown here once every running one
    // has returned.
    void Execute(std::size_t nombre, const Tache& tache);

  private:
    void Travaille(unsigned fil);
    void Prend_Taches(const Tache* tache, std::size_t nombre, unsigned fil);

    void Demarre();

    unsigned voulus_;
    bool demarres_ = false;
    std::vector<std::thread> fils_;
    std::mutex garde_;
    std::condition_variable reveil_, fin_;
    // Under garde_: the last pass given to the threads (0 before the first), its tasks, how many
    // threads are in a pass, whether they are to end, the first exception of the pass.
    std::size_t passe_ = 0;
    const Tache* tache_ = nullptr;
    std::size_t nombre_ = 0;
    unsigned en_cours_ = 0;
    bool arret_ = false;
    std::exception_ptr erreur_;
    // The next task of the pass to hand out.
    std::atomic<std::size_t> suivante_{0};
};
