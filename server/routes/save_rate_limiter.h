// A per-device limit on saves: a token bucket per device, refilled at `perSecond` up to `burst`. The client
// saves every 5 seconds and after each change of points or crowns, so a player tapping as fast as a hand
// can stays far below the default; a runaway or hostile client meets it and gets 429.
// Buckets live in this process: with several servers behind one database, each applies the limit to what
// it receives. Safe to call from many threads.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class SaveRateLimiter {
 public:
  SaveRateLimiter(double perSecond, double burst);

  // Takes one save (or `cost` tokens) from the device's bucket at steady time `now` (seconds); false, taking
  // nothing, when it holds fewer.
  bool Allow(std::string_view device, double now, double cost = 1.0);

 private:
  struct Bucket {
    double Tokens = 0;
    double Updated = 0;
  };
  struct Shard {
    std::mutex Mutex;
    std::unordered_map<std::string, Bucket> Buckets;
    size_t SweepAt = 4096;  // grows with the live buckets, so sweeping stays a small share of the work
  };

  // Forgets buckets that have refilled completely: they would behave exactly like new ones.
  void SweepFull(Shard& shard, double now);

  double PerSecond;
  double Burst;
  std::array<Shard, 16> Shards;
};

}  // namespace server
