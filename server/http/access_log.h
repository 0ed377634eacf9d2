// The structured access log: one JSON line per answered request with time, method, route pattern, status
// and duration. Never a body, a header value, a device id or a name: the route is the pattern
// ("user/{device}/save"). Lines are buffered and written by a background thread, so logging never makes a
// request wait on the terminal or the disk. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

class AccessLog {
 public:
  // Writes to `out` (not owned; stderr or an opened file).
  explicit AccessLog(std::FILE* out);
  // Writes what is buffered, then stops.
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void Record(std::string_view method, std::string_view route, int status, double milliseconds);

 private:
  void Loop();

  std::FILE* Out;
  std::mutex Mutex;
  std::condition_variable Wakeup;
  std::string Pending;
  bool Stopping = false;
  std::thread Writer;
};

}  // namespace server
