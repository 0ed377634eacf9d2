/*
 * Supplies time in fractional seconds from the standard clocks and keeps one shared pointer to the
 * installed clock, which it does not own.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace engine {

double RealClock::Seconds() const {
  using namespace std::chrono;
  // steady_clock is not moved by a change of the device date, so differences between readings stay
  // usable.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RealClock::UnixSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
RealClock realClock;
Clock* installed = &realClock;
}  // namespace

Clock& CurrentClock() { return *installed; }

void InstallClock(Clock* clock) { installed = clock ? clock : &realClock; }

}  // namespace engine
