/*
 * Numbers the pings under one mutex: Ready asks for the next number and waits, while a single
 * thread runs that ping and publishes its number and outcome together.
 */
#include "server/routes/readiness_probe.h"

#include <cstdio>
#include <exception>

namespace server {

ReadinessProbe::ReadinessProbe(std::function<void()> ping, std::chrono::milliseconds bound)
    : Ping(std::move(ping)), Bound(bound), Thread([this] { Loop(); }) {}

ReadinessProbe::~ReadinessProbe() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Asked.notify_one();
  Thread.join();
}

bool ReadinessProbe::Ready() {
  std::unique_lock lock(Mutex);
  // A ping begun before this call may have started before the storage went away: ask for a new one.
  const uint64_t wanted = Begun + 1;
  // While ping 4 runs, Begun is 4 and callers want 5, so those arriving together share one new
  // ping.
  AskedFor = std::max(AskedFor, wanted);
  Asked.notify_one();
  return Answered.wait_for(lock, Bound, [&] { return Ended >= wanted; }) && LastSucceeded;
}

void ReadinessProbe::Loop() {
  std::unique_lock lock(Mutex);
  while (true) {
    Asked.wait(lock, [this] { return Stopping || AskedFor > Begun; });
    if (Stopping) return;
    const uint64_t ping = AskedFor;
    Begun = ping;
    // Unlocked during the ping, so callers can still ask and time out while the storage hangs.
    lock.unlock();
    bool succeeded = true;
    try {
      Ping();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tierlands-server: not ready: %s\n", error.what());
      succeeded = false;
    }
    lock.lock();
    Ended = ping;
    LastSucceeded = succeeded;
    Answered.notify_all();
  }
}

}  // namespace server
