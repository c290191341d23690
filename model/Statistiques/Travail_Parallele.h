#pragma once
// Runs tasks 0..nombre-1 on a few threads. Each task writes only its own results, so what the
// callers combine afterwards, in task order, does not depend on which thread ran which task or on
// how many threads there were.

#include <cstddef>
#include <functional>

// Runs tache(i, fil) for every i in 0..nombre-1 and returns once all are done; `fil`, below
// Fils_Maximum(), names the thread running it, so that a task may use scratch storage of that
// thread's own. Uses at most Fils_Maximum() threads, the calling one included, and only the
// calling one for fewer than two tasks or when no thread can be started. An exception thrown by a
// task stops the tasks not yet begun and is rethrown here once every running one has returned.
void Execute_Taches(std::size_t nombre, const std::function<void(std::size_t tache, unsigned fil)>& tache);

// The most threads Execute_Taches uses: the processors the system reports, at most 8 (the passes
// are bound by memory beyond that).
unsigned Fils_Maximum() noexcept;
