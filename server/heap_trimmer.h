// Hands the heap's freed memory back to the system. The server tells glibc to keep up to 64 MiB free in
// each of its heaps (main.cpp), since handing memory back after every save stopped every core for a third of
// a changed save's time. A flood of requests leaves that much in every heap, and holes below each heap's top
// that no trim of the top reaches: an idle server held a gigabyte for good. So every free page of every heap
// goes back (malloc_trim) when a look finds the process quiet after work, and, for a process that never goes
// quiet, LongestKeep after its work began. The cost of handing memory back, and of taking it again, lands
// when no request waits, or once in LongestKeep.
//
// Run looks every interval on the caller's thread until it is asked to stop; Look is one look, for tests.
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

namespace server {

struct HeapTrimSettings {
  std::chrono::milliseconds Interval{1000};
  double BusyShare = 0.05;  // of one core over an interval: above it the process is working
  std::chrono::milliseconds LongestKeep{30000};  // from the first work after a trim to the next trim
};

class HeapTrimmer {
 public:
  // `processorSeconds` gives the processor time the process has used so far; `trim` hands the freed heap
  // back.
  HeapTrimmer(std::function<double()> processorSeconds, std::function<void()> trim, HeapTrimSettings settings);
  // This process's processor clock and glibc's malloc_trim.
  explicit HeapTrimmer(HeapTrimSettings settings = {});

  // One look, an interval after the last: trims when the process worked since the last trim and either was
  // quiet since the last look or has worked for LongestKeep.
  void Look();
  // Looks every interval until `stop` is requested.
  void Run(std::stop_token stop);

 private:
  std::function<double()> ProcessorSeconds;
  std::function<void()> Trim;
  HeapTrimSettings Given;
  double LastSeconds;
  bool WorkedSinceTrim = false;
  std::chrono::milliseconds Working{0};  // since the first work after the last trim
};

}  // namespace server
