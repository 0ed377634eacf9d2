#include "server/routes/first_contact_limiter.h"

#include <cmath>

namespace server {

namespace {

// An empty bucket holds at least one token again after this long.
int SecondsForOne(double perMinute) { return static_cast<int>(std::ceil(60.0 / perMinute)); }

}  // namespace

FirstContactLimiter::FirstContactLimiter(FirstContactLimits limits)
    : Limits(limits),
      PerNetwork(limits.PerNetworkPerMinute / 60.0, limits.PerNetworkPerMinute),
      Total(limits.TotalPerMinute / 60.0, limits.TotalPerMinute) {}

std::optional<int> FirstContactLimiter::Take(std::string_view clientNetwork, double now) {
  if (!PerNetwork.Allow(clientNetwork, now)) return SecondsForOne(Limits.PerNetworkPerMinute);
  if (!Total.Allow("", now)) return SecondsForOne(Limits.TotalPerMinute);
  return std::nullopt;
}

}  // namespace server
