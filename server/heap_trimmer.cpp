/*
 * Samples processor time once an interval and trims the heap on the first quiet look after work,
 * or in the middle of work that goes on too long; Look keeps its state between calls without a
 * lock, so calls to it must not overlap.
 */
#include "server/heap_trimmer.h"

#include <malloc.h>

#include <condition_variable>
#include <ctime>
#include <mutex>

namespace server {

namespace {

double ThisProcessSeconds() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

}  // namespace

// LastSeconds is read through the member, since the parameter is already moved from, so
// ProcessorSeconds must stay declared before it.
HeapTrimmer::HeapTrimmer(std::function<double()> processorSeconds, std::function<void()> trim,
                         HeapTrimSettings settings)
    : ProcessorSeconds(std::move(processorSeconds)),
      Trim(std::move(trim)),
      Given(settings),
      LastSeconds(ProcessorSeconds()) {}

HeapTrimmer::HeapTrimmer(HeapTrimSettings settings) : HeapTrimmer(ThisProcessSeconds, [] { malloc_trim(0); }, settings) {}

void HeapTrimmer::Look() {
  const double used = ProcessorSeconds() - LastSeconds;
  // With the defaults the bar is 0.05 of 1 s, so 0.05 s of processor time.
  const bool working = used > Given.BusyShare * std::chrono::duration<double>(Given.Interval).count();
  // Comes before the flag is updated, so the first busy look adds nothing: by default, unbroken
  // work is trimmed 30 looks after it.
  if (WorkedSinceTrim) Working += Given.Interval;
  WorkedSinceTrim = WorkedSinceTrim || working;
  if (WorkedSinceTrim && (!working || Working >= Given.LongestKeep)) {
    Trim();
    WorkedSinceTrim = false;
    Working = std::chrono::milliseconds(0);
  }
  // The trim's own time is no sign of work.
  LastSeconds = ProcessorSeconds();
}

void HeapTrimmer::Run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex);
  // Nothing notifies it: the wait ends at the interval, or early when stop is requested.
  while (!stopped.wait_for(lock, stop, Given.Interval, [&stop] { return stop.stop_requested(); })) Look();
}

}  // namespace server
