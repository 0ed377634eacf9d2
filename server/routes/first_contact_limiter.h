// Limits first contacts: requests for a device the server has never bound, each of which may create a
// binding and a record. The API key ships inside every game, so nothing else stops anyone from making
// records without end; a real player makes one first contact per installation. Two token buckets, per
// client network and in total, each refilled over a minute; a refusal says how long to wait. Safe to call
// from many threads.
#pragma once

#include <optional>
#include <string_view>

#include "server/routes/save_rate_limiter.h"

namespace server {

struct FirstContactLimits {
  double PerNetworkPerMinute = 30;  // one client address (an IPv6 /64): a household, a carrier's shared address
  double TotalPerMinute = 600;      // all networks together
};

class FirstContactLimiter {
 public:
  explicit FirstContactLimiter(FirstContactLimits limits);

  // Takes one first contact for the client network at steady time `now` (seconds): none when allowed,
  // else the whole seconds to wait before one is sure to be allowed (for Retry-After).
  std::optional<int> Take(std::string_view clientNetwork, double now);

 private:
  FirstContactLimits Limits;
  SaveRateLimiter PerNetwork;
  SaveRateLimiter Total;
};

}  // namespace server
