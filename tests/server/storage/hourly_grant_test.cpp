#include "server/storage/hourly_grant.h"

#include <gtest/gtest.h>

#include <limits>

namespace server {
namespace {

TEST(HourlyGrant, EdgesOfTheClock) {
  const HourlyRule rule{2, 24};
  struct Case {
    int64_t Anchor;
    int64_t Now;
    std::optional<int32_t> Points;
    int64_t NextAnchor;
  };
  constexpr int64_t Max = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {1000, 1000, std::nullopt, 0},
      {1000, 999, std::nullopt, 0},             // the clock went back: nothing, and no negative grant
      {1000, 4599, std::nullopt, 0},
      {1000, 4600, 2, 4600},
      {1000, 1000 + 11 * 3600 + 5, 22, 1000 + 11 * 3600},
      {1000, 1000 + 13 * 3600, 24, 1000 + 13 * 3600},  // capped; the hours beyond the cap are not kept
      {0, Max, 24, (Max / 3600) * 3600},       // no overflow however long the absence
  };
  for (const auto& c : cases) {
    const auto grant = ComputeHourlyGrant(c.Anchor, c.Now, rule);
    ASSERT_EQ(grant.has_value(), c.Points.has_value()) << c.Anchor << " → " << c.Now;
    if (!grant) continue;
    EXPECT_EQ(grant->Points, *c.Points);
    EXPECT_EQ(grant->NextAnchor, c.NextAnchor);
  }
}

}  // namespace
}  // namespace server
