/*
 * Token buckets are spread by key hash over shards with their own mutexes; refill is worked out on
 * access, without a timer.
 */
#include "server/routes/save_rate_limiter.h"

#include <algorithm>
#include <functional>

namespace server {

SaveRateLimiter::SaveRateLimiter(double perSecond, double burst) : PerSecond(perSecond), Burst(burst) {}

bool SaveRateLimiter::Allow(std::string_view device, double now, double cost) {
  auto& shard = Shards[std::hash<std::string_view>{}(device) % Shards.size()];
  std::lock_guard lock(shard.Mutex);
  if (shard.Buckets.size() >= shard.SweepAt) SweepFull(shard, now);
  auto [found, inserted] = shard.Buckets.try_emplace(std::string(device), Bucket{Burst, now});
  auto& bucket = found->second;
  if (!inserted) {
    // At 20 per second and burst 60, 10 tokens become 50 after 2 seconds, and stay capped at 60
    // after 3.
    bucket.Tokens = std::min(Burst, bucket.Tokens + (now - bucket.Updated) * PerSecond);
    bucket.Updated = now;
  }
  if (bucket.Tokens < cost) return false;
  bucket.Tokens -= cost;
  return true;
}

// The caller must hold the shard's mutex.
void SaveRateLimiter::SweepFull(Shard& shard, double now) {
  std::erase_if(shard.Buckets, [&](const auto& entry) {
    return entry.second.Tokens + (now - entry.second.Updated) * PerSecond >= Burst;
  });
  shard.SweepAt = std::max<size_t>(4096, shard.Buckets.size() * 2);
}

}  // namespace server
