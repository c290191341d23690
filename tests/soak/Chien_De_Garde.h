#pragma once
// The watchdog: a thread that posts a heartbeat through the GUI thread's event loop several times a
// second and aborts the process, with a clear message, when none has been answered for too long.

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class Chien_De_Garde {
  public:
    // `contexte` lives on the GUI thread; `decrit` names what the driver was doing (called from the
    // watchdog's thread: it must only read atomics or immutable data).
    Chien_De_Garde(QObject& contexte, std::chrono::milliseconds limite, std::function<std::string()> decrit);
    ~Chien_De_Garde();
    Chien_De_Garde(const Chien_De_Garde&) = delete;
    Chien_De_Garde& operator=(const Chien_De_Garde&) = delete;

    // The longest wait for an answer so far.
    std::chrono::milliseconds Plus_Longue_Attente() const {
        return std::chrono::milliseconds(plus_longue_.load());
    }

  private:
    void Veille();

    QObject& contexte_;
    const std::chrono::milliseconds limite_;
    std::function<std::string()> decrit_;
    // Steady clock, milliseconds. Shared with the heartbeats still queued when the watchdog ends.
    std::shared_ptr<std::atomic<std::int64_t>> dernier_battement_;
    std::atomic<std::int64_t> plus_longue_{0};
    std::mutex mutex_;
    std::condition_variable reveil_;
    bool arret_ = false;
    std::thread fil_;
};
