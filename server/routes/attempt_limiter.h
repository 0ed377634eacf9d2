// Counts attempts per key (an e-mail address, a client network) in a sliding window and refuses past a
// limit, so a passphrase cannot be guessed, nor accounts made, faster than a few times a minute.
// Thread-safe. A key keeps only its attempts of the last window (a few numbers), and keys whose attempts
// have all left it are forgotten now and then, as they would behave exactly like new ones.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {

class AttemptLimiter {
 public:
  AttemptLimiter(size_t attempts, double windowSeconds) : Attempts(attempts), Window(windowSeconds) {}

  // Counts one attempt at now (steady seconds, never going back): none when allowed, else (not counted)
  // the whole seconds until the window has room again, for Retry-After.
  std::optional<int> Take(std::string_view key, double now);

 private:
  void ForgetPastKeys(double now);

  size_t Attempts;
  double Window;
  std::mutex Mutex;
  std::unordered_map<std::string, std::vector<double>> Seen;  // each key's attempts in the window, oldest first
  size_t ForgetAt = 4096;  // grows with the live keys, so forgetting stays a small share of the work
};

}  // namespace server
