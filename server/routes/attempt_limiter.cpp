#include "server/routes/attempt_limiter.h"

namespace server {

bool AttemptLimiter::Allow(std::string_view key, double now) {
  std::lock_guard lock(Mutex);
  // Forget old windows as attempts come, so the map never outgrows the keys seen lately.
  for (auto entry = Seen.begin(); entry != Seen.end();) {
    while (!entry->second.empty() && entry->second.front() <= now - Window) entry->second.pop_front();
    entry = entry->second.empty() ? Seen.erase(entry) : std::next(entry);
  }
  auto& times = Seen[std::string(key)];
  if (times.size() >= Attempts) return false;
  times.push_back(now);
  return true;
}

}  // namespace server
