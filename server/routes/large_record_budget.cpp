#include "server/routes/large_record_budget.h"

#include <cmath>

namespace server {

namespace {

constexpr double SecondsPerHour = 3600;

// An empty budget of `bytesPerHour` holds `bytes` again after this long.
int SecondsToRefill(double bytes, double bytesPerHour) {
  return static_cast<int>(std::ceil(bytes * SecondsPerHour / bytesPerHour));
}

}  // namespace

LargeRecordBudget::LargeRecordBudget(LargeRecordLimits limits)
    : Limits(limits),
      PerNetwork(limits.PerNetworkBytesPerHour / SecondsPerHour, limits.PerNetworkBytesPerHour),
      Total(limits.TotalBytesPerHour / SecondsPerHour, limits.TotalBytesPerHour) {}

std::optional<LargeRecordRefusal> LargeRecordBudget::Take(std::string_view clientNetwork, size_t storedBytes,
                                                          double now) {
  if (storedBytes <= Limits.FreeBytes) return std::nullopt;
  const auto past = static_cast<double>(storedBytes - Limits.FreeBytes);
  // The network's first: one network past its budget takes nothing from everyone else's.
  if (!PerNetwork.Allow(clientNetwork, now, past)) {
    return LargeRecordRefusal{SecondsToRefill(past, Limits.PerNetworkBytesPerHour),
                              "too many large records from this network this hour, try again later"};
  }
  if (!Total.Allow("", now, past)) {
    return LargeRecordRefusal{SecondsToRefill(past, Limits.TotalBytesPerHour),
                              "too many large records this hour, try again later"};
  }
  return std::nullopt;
}

}  // namespace server
