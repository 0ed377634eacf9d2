// Hands the heap's freed memory back to the system once the server goes quiet. The server tells glibc to
// keep up to 64 MiB free in each of its heaps (main.cpp), since handing memory back after every save stopped
// every core for a third of a changed save's time. A flood of requests leaves that much in every heap, and
// holes below each heap's top that no trim of the top reaches; an idle server would hold it all for good.
// So once a look finds that the process used little processor time since the look before, after a look
// that found it working, every free page of every heap goes back (malloc_trim): the cost of handing it
// back, and of taking it again, lands when no request waits.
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
};

class IdleHeapTrimmer {
 public:
  // `processorSeconds` gives the processor time the process has used so far; `trim` hands the freed heap
  // back.
  IdleHeapTrimmer(std::function<double()> processorSeconds, std::function<void()> trim, HeapTrimSettings settings);
  // This process's processor clock and glibc's malloc_trim.
  explicit IdleHeapTrimmer(HeapTrimSettings settings = {});

  // One look, an interval after the last: trims when the process was quiet since then and had worked since
  // the last trim.
  void Look();
  // Looks every interval until `stop` is requested.
  void Run(std::stop_token stop);

 private:
  std::function<double()> ProcessorSeconds;
  std::function<void()> Trim;
  HeapTrimSettings Given;
  double LastSeconds;
  bool WorkedSinceTrim = false;
};

}  // namespace server
