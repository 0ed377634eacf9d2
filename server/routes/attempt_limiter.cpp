/*
 * Take drops a key's expired times, then refuses or records the attempt, all under one mutex.
 */
#include "server/routes/attempt_limiter.h"

#include <algorithm>
#include <cmath>

namespace server {

std::optional<int> AttemptLimiter::Take(std::string_view key, double now) {
  std::lock_guard lock(Mutex);
  if (Seen.size() >= ForgetAt) ForgetPastKeys(now);
  auto& times = Seen[std::string(key)];
  std::erase_if(times, [&](double time) { return time <= now - Window; });
  // With a window of 60, oldest attempt 100 and now 130.5, this gives ceil(29.5) = 30.
  if (times.size() >= Attempts) return std::max(1, static_cast<int>(std::ceil(times.front() + Window - now)));
  times.push_back(now);
  return std::nullopt;
}

// The caller must hold Mutex.
void AttemptLimiter::ForgetPastKeys(double now) {
  std::erase_if(Seen, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - Window; });
  ForgetAt = std::max<size_t>(4096, Seen.size() * 2);
}

}  // namespace server
