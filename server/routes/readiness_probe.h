// Whether the storage answers now, for "/readyz": a load balancer stops sending players to a server whose
// database is gone or stalled. One thread of its own runs the ping, so a database that hangs holds one
// thread, never a request thread for longer than the bound, and never several pings at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace server {

class ReadinessProbe {
 public:
  // `ping` returns when the storage answered and throws when it failed (Storage::Ping).
  ReadinessProbe(std::function<void()> ping, std::chrono::milliseconds bound);
  // Waits for a ping in progress to end.
  ~ReadinessProbe();
  ReadinessProbe(const ReadinessProbe&) = delete;
  ReadinessProbe& operator=(const ReadinessProbe&) = delete;

  // True when a ping that started after this call succeeded within the bound.
  bool Ready();

 private:
  void Loop();

  std::function<void()> Ping;
  std::chrono::milliseconds Bound;
  std::mutex Mutex;
  std::condition_variable Asked;
  std::condition_variable Answered;
  uint64_t AskedFor = 0;  // the last ping asked for
  uint64_t Begun = 0;     // the last ping begun
  uint64_t Ended = 0;     // the last ping ended
  bool LastSucceeded = false;
  bool Stopping = false;
  std::thread Thread;
};

}  // namespace server
