// Counts attempts per key (an e-mail address) in a sliding window and refuses past a limit, so a
// passphrase cannot be guessed faster than a few times a minute. Thread-safe; keys whose window is empty
// are forgotten.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class AttemptLimiter {
 public:
  AttemptLimiter(size_t attempts, double windowSeconds) : Attempts(attempts), Window(windowSeconds) {}

  // Counts one attempt at now (steady seconds); false, and not counted, when the window is full.
  bool Allow(std::string_view key, double now);

 private:
  size_t Attempts;
  double Window;
  std::mutex Mutex;
  std::map<std::string, std::deque<double>, std::less<>> Seen;
};

}  // namespace server
