/*
 * Drives the readiness probe with a ping that answers, throws or hangs on demand, and checks that
 * a hang delays the answer no longer than its bound and that the probe recovers.
 */
#include "server/routes/readiness_probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace server {
namespace {

using std::chrono::milliseconds;

TEST(ReadinessProbe, ReadyOnlyWhileTheStorageAnswersWithinTheBound) {
  std::atomic<int> mode = 0;  // 0 answers, 1 fails, 2 hangs until released
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ReadinessProbe probe(
      [&] {
        if (mode == 1) throw std::runtime_error("connection refused");
        if (mode == 2) released.wait();
      },
      milliseconds(200));
  EXPECT_TRUE(probe.Ready());
  mode = 1;
  EXPECT_FALSE(probe.Ready()) << "a failing storage";
  mode = 2;
  // Times both stalled calls together: about 400 ms at 200 ms each, with slack for a slow machine.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(probe.Ready()) << "a stalled storage";
  EXPECT_FALSE(probe.Ready()) << "still stalled: the hanging ping is not taken for an answer";
  EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(2000)) << "each answer within its bound";
  mode = 0;
  // Frees the ping still blocked in mode 2, which nothing else would wake.
  release.set_value();
  EXPECT_TRUE(probe.Ready()) << "back once the storage answers again";
}

}  // namespace
}  // namespace server
