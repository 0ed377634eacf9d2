#include "server/http/storage_executor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace server {
namespace {

using namespace std::chrono_literals;

TEST(StorageExecutor, RunsEveryTaskAndDrainWaitsForThem) {
  // A wait of 5 seconds is far longer than 200 small increments need, so a task counted as overdue
  // means an error and not a slow machine.
  StorageExecutor executor(4, 5s);
  std::atomic<int> ran = 0;
  std::atomic<int> overdue = 0;
  for (int i = 0; i < 200; ++i) {
    executor.Submit({[&] { ++ran; }, [&] { ++overdue; }});
  }
  executor.Drain();
  EXPECT_EQ(ran, 200);
  EXPECT_EQ(overdue, 0);
  EXPECT_EQ(executor.Waiting(), 0u);
  EXPECT_EQ(executor.Busy(), 0u);
}

// Every thread stuck on a stalled database: what waits behind them is given up once its wait is over,
// never run late, and the stuck tasks still finish.
TEST(StorageExecutor, GivesUpTasksThatNoThreadTookInTime) {
  StorageExecutor executor(2, 100ms);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> stuckDone = 0;
  for (int i = 0; i < 2; ++i) {
    // The shared future is captured by value, so each task waits on its own copy while one promise
    // releases both.
    executor.Submit({[&, released] {
                       released.wait();
                       ++stuckDone;
                     },
                     [] { FAIL() << "a task that a thread took is never given up"; }});
  }
  std::atomic<int> ranLate = 0;
  std::promise<std::chrono::steady_clock::time_point> givenUp;
  // Taken before Submit, so the measured time cannot come out shorter than the wait itself.
  const auto submitted = std::chrono::steady_clock::now();
  executor.Submit({[&] { ++ranLate; }, [&] { givenUp.set_value(std::chrono::steady_clock::now()); }});
  auto answered = givenUp.get_future();
  ASSERT_EQ(answered.wait_for(5s), std::future_status::ready) << "the waiting task is answered while all threads are stuck";
  EXPECT_GE(answered.get() - submitted, 100ms) << "not before its wait is over";
  EXPECT_EQ(executor.Waiting(), 0u);

  // The release has to come before Drain, which waits for the two stuck tasks and would otherwise
  // not return.
  release.set_value();
  executor.Drain();
  EXPECT_EQ(stuckDone, 2);
  EXPECT_EQ(ranLate, 0);
}

// The passphrase hashing's executor: a few threads and a short queue; what comes beyond it is refused at
// once, for the caller to answer, and never run.
TEST(StorageExecutor, ABoundedQueueRefusesWhatComesBeyondIt) {
  StorageExecutor executor(1, 5s, nullptr, 2);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> taken;
  std::atomic<int> ran = 0;
  ASSERT_TRUE(executor.Submit({[&, released] {
                                 taken.set_value();
                                 released.wait();
                                 ++ran;
                               },
                               [] {}}));
  taken.get_future().wait();  // the thread is busy: what follows waits
  EXPECT_TRUE(executor.Submit({[&] { ++ran; }, [] {}}));
  EXPECT_TRUE(executor.Submit({[&] { ++ran; }, [] {}}));
  EXPECT_FALSE(executor.Submit({[] { FAIL() << "a refused task never runs"; }, [] { FAIL() << "nor is given up"; }}));
  release.set_value();
  executor.Drain();
  EXPECT_EQ(ran, 3);
  EXPECT_TRUE(executor.Submit({[&] { ++ran; }, [] {}})) << "room again once the queue has gone down";
  executor.Drain();
}

}  // namespace
}  // namespace server
