// Counts the saves a network thread handed to the storage's writer without waiting, so that there are at
// most a bound of them (past it, saves wait on a storage thread, whose queue gives up on them after the
// storage wait), and so that whoever answers them can wait for their ends before it goes. Thread-safe.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace server {

class SavesInFlight {
 public:
  explicit SavesInFlight(size_t bound) : Bound(bound) {}

  // Counts one more unless `bound` are in flight; true when it did.
  bool TryBegin();
  // One counted ended.
  void End();
  // Returns once none is in flight (those begun meanwhile included).
  void Drain();

 private:
  const size_t Bound;
  std::atomic<size_t> Count = 0;
  std::atomic<bool> Draining = false;
  std::mutex Mutex;
  std::condition_variable Ended;
};

}  // namespace server
