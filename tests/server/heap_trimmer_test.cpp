/*
 * Drives a HeapTrimmer through a script of looks on a fake processor clock, so nothing waits or
 * depends on the machine's load. Each row adds its processor seconds, calls Look once and compares
 * the running total of trims, so rows build on each other and their order matters.
 */
#include "server/heap_trimmer.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(HeapTrimmer, TrimsWhenTheProcessGoesQuietAfterWorkAndOnceInALongestKeepOfWork) {
  double seconds = 0;
  int trims = 0;
  // A trim takes time of its own, which is no sign of work.
  const auto trim = [&] {
    ++trims;
    seconds += 0.5;
  };
  // The quiet limit is 0.05 of the 1000 ms between looks, or 0.05 s: a row using 0.01 is quiet,
  // one using 0.3 is work.
  HeapTrimmer trimmer([&] { return seconds; }, trim,
                      {std::chrono::milliseconds(1000), 0.05, std::chrono::milliseconds(3000)});
  struct Look {
    double Used;  // processor seconds since the look before
    int Trims;
    const char* What;
  };
  const Look looks[] = {
      {0.0, 0, "quiet from the start: nothing to hand back"},
      {0.8, 0, "working"},
      {0.9, 0, "still working"},
      {0.01, 1, "quiet after work"},
      {0.0, 1, "still quiet: once is enough, and the trim was no work"},
      {0.05, 1, "the busy share itself is quiet"},
      {0.3, 1, "working again"},
      {0.0, 2, "quiet again"},
      {2.0, 2, "working without a pause"},
      {2.0, 2, "a second on"},
      {2.0, 2, "two seconds on"},
      {2.0, 3, "three seconds after the work began"},
      {2.0, 3, "the next three seconds begin"},
  };
  for (const auto& look : looks) {
    seconds += look.Used;
    trimmer.Look();
    EXPECT_EQ(trims, look.Trims) << look.What;
  }
}

}  // namespace
}  // namespace server
