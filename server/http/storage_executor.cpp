#include "server/http/storage_executor.h"

#include <algorithm>

namespace server {

StorageExecutor::StorageExecutor(size_t threads, std::chrono::milliseconds maxWait, ServerMetrics* metrics,
                                 size_t maxWaiting)
    : MaxWait(maxWait), MaxWaiting(maxWaiting), Metrics(metrics) {
  for (size_t i = 0; i < std::max<size_t>(1, threads); ++i) Threads.emplace_back([this] { Work(); });
  Watcher = std::thread([this] { Watch(); });
}

StorageExecutor::~StorageExecutor() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Ready.notify_all();
  WatchWake.notify_all();
  for (auto& thread : Threads) thread.join();
  Watcher.join();
}

bool StorageExecutor::Submit(StorageTask task) {
  {
    std::lock_guard lock(Mutex);
    if (Tasks.size() >= MaxWaiting) return false;
    Tasks.push_back({std::move(task), std::chrono::steady_clock::now() + MaxWait});
    if (Metrics) Metrics->StorageQueue(Tasks.size());
  }
  Ready.notify_one();
  return true;
}

void StorageExecutor::Drain() {
  std::unique_lock lock(Mutex);
  Idle.wait(lock, [this] { return Tasks.empty() && Running == 0; });
}

size_t StorageExecutor::Waiting() const {
  std::lock_guard lock(Mutex);
  return Tasks.size();
}

size_t StorageExecutor::Busy() const {
  std::lock_guard lock(Mutex);
  return Running;
}

void StorageExecutor::Work() {
  std::unique_lock lock(Mutex);
  while (true) {
    Ready.wait(lock, [this] { return Stopping || !Tasks.empty(); });
    if (Stopping) return;  // the watcher gives up what still waits
    auto task = std::move(Tasks.front().Task);
    if (Metrics) Metrics->StorageTaken(Tasks.size() - 1, Tasks.front().Deadline - MaxWait);
    Tasks.pop_front();
    ++Running;
    lock.unlock();
    task.Run();
    lock.lock();
    --Running;
    if (Tasks.empty() && Running == 0) Idle.notify_all();
  }
}

// Wakes at the oldest task's deadline, or every quarter of the wait while none waits: submissions never
// wake this thread, so a busy queue costs it nothing, and a task is given up at most a quarter late.
void StorageExecutor::Watch() {
  std::unique_lock lock(Mutex);
  while (true) {
    if (Tasks.empty()) {
      if (Stopping) return;
      WatchWake.wait_for(lock, MaxWait / 4);
      continue;
    }
    const auto deadline = Tasks.front().Deadline;  // a copy: a worker may take the task meanwhile
    if (!Stopping && deadline > std::chrono::steady_clock::now()) {
      WatchWake.wait_until(lock, deadline);
      continue;
    }
    auto overdue = std::move(Tasks.front().Task.Overdue);
    Tasks.pop_front();
    if (Metrics) Metrics->StorageOverdue(Tasks.size());
    ++Running;
    lock.unlock();
    overdue();
    lock.lock();
    --Running;
    if (Tasks.empty() && Running == 0) Idle.notify_all();
  }
}

}  // namespace server
