#include "server/storage/hourly_grant.h"

#include <algorithm>

namespace server {

std::optional<HourlyGrant> ComputeHourlyGrant(int64_t anchor, int64_t now, const HourlyRule& rule) {
  constexpr int64_t SecondsPerHour = 3600;
  if (now < anchor) return std::nullopt;
  const int64_t hours = (now - anchor) / SecondsPerHour;
  if (hours == 0 || rule.PointsPerHour <= 0 || rule.Cap <= 0) return std::nullopt;
  // Bound the hours before multiplying, so a record untouched for decades cannot overflow.
  const int64_t points = std::min<int64_t>(std::min<int64_t>(hours, rule.Cap) * rule.PointsPerHour, rule.Cap);
  return HourlyGrant{static_cast<int32_t>(points), anchor + hours * SecondsPerHour};
}

}  // namespace server
