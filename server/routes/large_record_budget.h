// Bounds the disk that records can take in an hour. First contacts are limited, but each one makes a device
// that may store a record of up to 1 MiB, and a record that does not pack is kept at its full size: within
// the first-contact limits that was 36 GB an hour. A player's record packs to a few KiB (a fresh game's to
// under 1 KiB, one well into the game to about 2 KiB, a full chest of different items to 7 KiB), so every
// record is free up to FreeBytes as stored; what a record holds past that is taken from two hourly
// budgets, of its client network (an IPv6 /64) and of all networks together, before it is written. A save
// beyond either budget is refused and told how long to wait; nothing is written. So the disk grows by at
// most TotalBytesPerHour an hour (a full budget more in the first, as buckets start full), beside FreeBytes
// once for each device. Buckets live in this process, as the other limits do. Safe to call from many threads.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "server/routes/save_rate_limiter.h"

namespace server {

struct LargeRecordLimits {
  size_t FreeBytes = 16 << 10;               // of a record as stored (packed), never counted
  double PerNetworkBytesPerHour = 32 << 20;  // past FreeBytes, from one client network
  double TotalBytesPerHour = 256 << 20;      // past FreeBytes, from all networks together
};

struct LargeRecordRefusal {
  int RetryAfterSeconds = 0;  // until the budget that refused surely holds the record again
  std::string_view Message;
};

class LargeRecordBudget {
 public:
  // Each budget must hold at least the largest record (1 MiB), or such a record could never be stored.
  explicit LargeRecordBudget(LargeRecordLimits limits);

  // Takes what a record of `storedBytes` holds past the free size from the network's budget and the total
  // at steady time `now` (seconds): none when it may be written, else why not and how long to wait.
  std::optional<LargeRecordRefusal> Take(std::string_view clientNetwork, size_t storedBytes, double now);

 private:
  LargeRecordLimits Limits;
  SaveRateLimiter PerNetwork;
  SaveRateLimiter Total;
};

}  // namespace server
