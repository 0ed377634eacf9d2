/*
 * Formats each line on the calling thread and appends it to Pending. The writer thread swaps the
 * whole buffer out and writes it with the lock released, so a slow output does not hold up Record.
 * Mutex guards both Pending and Stopping.
 */
#include "server/http/access_log.h"

#include <chrono>
#include <ctime>

namespace server {

namespace {
constexpr size_t WakeAt = 64 * 1024;                  // buffered bytes that wake the writer early
constexpr auto FlushEvery = std::chrono::milliseconds(200);
}  // namespace

// Writer is the last member declared, so the mutex, condition and buffer exist before Loop starts
// using them.
AccessLog::AccessLog(std::FILE* out) : Out(out), Writer([this] { Loop(); }) {}

AccessLog::~AccessLog() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Wakeup.notify_one();
  Writer.join();
}

void AccessLog::Record(std::string_view method, std::string_view route, int status, double milliseconds) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char line[256];
  // Method and route come from fixed lists (the route is a pattern; an unknown method is cut to 16 chars).
  const int length = std::snprintf(line, sizeof line,
                                   "{\"time\":\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\",\"method\":\"%.16s\","
                                   "\"route\":\"%.64s\",\"status\":%d,\"ms\":%.3f}\n",
                                   utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                   utc.tm_sec, static_cast<int>(millis), std::string(method).c_str(),
                                   std::string(route).c_str(), status, milliseconds);
  bool wake = false;
  {
    std::lock_guard lock(Mutex);
    // snprintf returns the length it wanted, which can exceed the buffer: 300 is capped at 255,
    // leaving out the terminator.
    Pending.append(line, static_cast<size_t>(std::min<int>(length, sizeof line - 1)));
    wake = Pending.size() >= WakeAt;
  }
  if (wake) Wakeup.notify_one();
}

void AccessLog::Loop() {
  std::string writing;
  std::unique_lock lock(Mutex);
  while (true) {
    Wakeup.wait_for(lock, FlushEvery, [this] { return Stopping || Pending.size() >= WakeAt; });
    // The swap leaves Pending empty and keeps the locked time short whatever the amount buffered.
    writing.swap(Pending);
    // Read under the same lock as the swap, so the final pass writes everything recorded before
    // the stop.
    const bool last = Stopping;
    lock.unlock();
    if (!writing.empty()) {
      std::fwrite(writing.data(), 1, writing.size(), Out);
      std::fflush(Out);
      writing.clear();
    }
    if (last) return;
    lock.lock();
  }
}

}  // namespace server
