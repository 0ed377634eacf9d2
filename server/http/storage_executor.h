// The threads that run every request touching the storage, so that a slow or stalled database never holds a
// network thread: those keep answering /healthz, the catalogue and the configuration whatever the storage
// does.
//
// The wait is bounded. A task that no thread has taken within `maxWait` of its submission is given up: its
// `Overdue` runs instead (on the executor's watch thread, at most a quarter of `maxWait` late), and its `Run`
// never will. A task a thread has taken runs to its end; the storage bounds that time itself (statement and
// lock timeouts, pool waits).
//
// The queue may be bounded too (the passphrase hashing of the account routes, a few threads of its own): a
// task submitted while `maxWaiting` others wait is refused at once, and the caller answers it.
//
// Thread-safe. The destructor finishes the tasks already taken, gives up the ones still waiting, and joins.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/metrics/server_metrics.h"

namespace server {

struct StorageTask {
  std::function<void()> Run;      // the work, on one of the executor's threads
  std::function<void()> Overdue;  // instead of Run, when no thread took the task in time
};

class StorageExecutor {
 public:
  // `metrics`, when given, is told of the queue's depth and waits; at most maxWaiting tasks wait at once.
  StorageExecutor(size_t threads, std::chrono::milliseconds maxWait, ServerMetrics* metrics = nullptr,
                  size_t maxWaiting = SIZE_MAX);
  ~StorageExecutor();
  StorageExecutor(const StorageExecutor&) = delete;
  StorageExecutor& operator=(const StorageExecutor&) = delete;

  // False, and the task dropped (neither Run nor Overdue is called), when the queue is full.
  bool Submit(StorageTask task);
  // Returns once no task waits or runs (submissions made meanwhile included).
  void Drain();

  // For readiness checks: tasks waiting for a thread, and threads busy with one.
  size_t Waiting() const;
  size_t Busy() const;

 private:
  struct Queued {
    StorageTask Task;
    std::chrono::steady_clock::time_point Deadline;
  };

  void Work();
  void Watch();

  const std::chrono::milliseconds MaxWait;
  const size_t MaxWaiting;
  ServerMetrics* const Metrics;
  mutable std::mutex Mutex;
  std::condition_variable Ready;      // a task arrived, or stopping
  std::condition_variable WatchWake;  // stopping
  std::condition_variable Idle;       // nothing waits or runs
  std::deque<Queued> Tasks;           // oldest first: deadlines grow along the queue
  size_t Running = 0;
  bool Stopping = false;
  std::vector<std::thread> Threads;
  std::thread Watcher;
};

}  // namespace server
