#include "server/routes/saves_in_flight.h"

namespace server {

bool SavesInFlight::TryBegin() {
  size_t count = Count.load();
  do {
    if (count >= Bound) return false;
  } while (!Count.compare_exchange_weak(count, count + 1));
  return true;
}

// Only a drain waits: a save that ends takes the lock only then, so the busy path costs one atomic step.
void SavesInFlight::End() {
  if (Count.fetch_sub(1) != 1 || !Draining) return;
  std::lock_guard lock(Mutex);
  Ended.notify_all();
}

void SavesInFlight::Drain() {
  Draining = true;
  std::unique_lock lock(Mutex);
  Ended.wait(lock, [this] { return Count == 0; });
}

}  // namespace server
