#include "server/routes/save_rate_limiter.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(SaveRateLimiter, AllowsABurstThenTheSustainedRate) {
  SaveRateLimiter limit(2, 6);  // 2 per second, 6 at once
  double now = 1000;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limit.Allow("device-a", now)) << "burst save " << i;
  EXPECT_FALSE(limit.Allow("device-a", now));
  EXPECT_TRUE(limit.Allow("device-b", now)) << "each device has its own bucket";

  now += 0.4;  // 0.8 of a save refilled: not yet one
  EXPECT_FALSE(limit.Allow("device-a", now));
  now += 0.1;
  EXPECT_TRUE(limit.Allow("device-a", now));
  EXPECT_FALSE(limit.Allow("device-a", now));

  now += 3600;  // a long pause refills to the burst, not beyond
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limit.Allow("device-a", now));
  EXPECT_FALSE(limit.Allow("device-a", now));
}

TEST(SaveRateLimiter, ForgettingIdleDevicesChangesNoAnswer) {
  SaveRateLimiter limit(1, 3);
  // Enough devices to make the limiter sweep its full buckets several times over.
  for (int i = 0; i < 100'000; ++i) EXPECT_TRUE(limit.Allow("device-" + std::to_string(i), i * 0.001));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.Allow("device-busy", 100));
  for (int i = 0; i < 70'000; ++i) limit.Allow("other-" + std::to_string(i), 100);
  EXPECT_FALSE(limit.Allow("device-busy", 100)) << "a device still limited is not forgotten by a sweep";
}

}  // namespace
}  // namespace server
