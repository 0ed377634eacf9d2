/*
 * Trims the heap once after each spell of work. Run calls Look at every interval; Look compares
 * the processor time used since the previous look with a threshold and keeps in WorkedSinceTrim
 * whether a trim is due. Neither member is locked, so looks must not overlap.
 */
#include "server/idle_heap_trimmer.h"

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

IdleHeapTrimmer::IdleHeapTrimmer(std::function<double()> processorSeconds, std::function<void()> trim,
                                 HeapTrimSettings settings)
    : ProcessorSeconds(std::move(processorSeconds)),
      Trim(std::move(trim)),
      Given(settings),
      LastSeconds(ProcessorSeconds()) {}

IdleHeapTrimmer::IdleHeapTrimmer(HeapTrimSettings settings)
    : IdleHeapTrimmer(ThisProcessSeconds, [] { malloc_trim(0); }, settings) {}

void IdleHeapTrimmer::Look() {
  const double used = ProcessorSeconds() - LastSeconds;
  // With the defaults this is 0.05 * 1 s = 0.05 s: a look that finds 0.2 s used sets the flag, and
  // a following one that finds 0.01 s trims.
  const double busy = Given.BusyShare * std::chrono::duration<double>(Given.Interval).count();
  if (used > busy) {
    WorkedSinceTrim = true;
  } else if (WorkedSinceTrim) {
    Trim();
    WorkedSinceTrim = false;
  }
  // The trim's own time is no sign of work.
  LastSeconds = ProcessorSeconds();
}

void IdleHeapTrimmer::Run(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex);
  // Nothing notifies it: the wait ends at the interval, or early when stop is requested.
  while (!stopped.wait_for(lock, stop, Given.Interval, [&stop] { return stop.stop_requested(); })) Look();
}

}  // namespace server
