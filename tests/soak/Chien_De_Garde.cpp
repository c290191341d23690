/*
 * Each turn of the watchdog's own thread queues a time stamp on the GUI object's event loop,
 * sleeps up to 200 ms, then measures how old the last delivered stamp is. Past the limit it prints
 * what the driver was doing and aborts the process. The destructor stops the loop and waits for
 * the thread.
 */
#include "tests/soak/Chien_De_Garde.h"

#include <QMetaObject>

#include <cstdio>
#include <cstdlib>

namespace {

std::int64_t Maintenant() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Veille uses the other members as soon as it starts, so fil_ has to stay the last one declared.
Chien_De_Garde::Chien_De_Garde(QObject& contexte, std::chrono::milliseconds limite,
                               std::function<std::string()> decrit)
    : contexte_(contexte), limite_(limite), decrit_(std::move(decrit)),
      dernier_battement_(std::make_shared<std::atomic<std::int64_t>>(Maintenant())),
      fil_([this] { Veille(); }) {}

Chien_De_Garde::~Chien_De_Garde() {
    {
        // Set under the mutex, so that the stop cannot fall between the thread's test of arret_
        // and its wait.
        std::lock_guard verrou(mutex_);
        arret_ = true;
    }
    reveil_.notify_all();
    fil_.join();
}

void Chien_De_Garde::Veille() {
    std::unique_lock verrou(mutex_);
    while (!arret_) {
        // The heartbeat runs on the GUI thread only once its event loop gets to it.
        QMetaObject::invokeMethod(
            &contexte_, [battement = dernier_battement_] { battement->store(Maintenant()); },
            Qt::QueuedConnection);
        reveil_.wait_for(verrou, std::chrono::milliseconds(200), [this] { return arret_; });
        const std::int64_t silence = Maintenant() - dernier_battement_->load();
        if (silence > plus_longue_.load()) {
            plus_longue_.store(silence);
        }
        if (!arret_ && silence > limite_.count()) {
            std::fprintf(
                stderr, "soak: WATCHDOG: the GUI thread has not answered for %lld ms (limit %lld ms)\n%s\n",
                static_cast<long long>(silence), static_cast<long long>(limite_.count()), decrit_().c_str());
            std::fflush(stderr);
            std::abort();
        }
    }
}
