// The one source of time for the game: the frame loop reads Seconds() for frame deltas and routines, the
// rules read UnixSeconds() for stored timestamps. Tests install a VirtualClock and step it frame by frame.
#pragma once

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start; only differences matter.
  virtual double Seconds() const = 0;
  // The device clock: seconds since 1970-01-01 00:00:00 UTC, with fractions.
  virtual double UnixSeconds() const = 0;
};

class RealClock final : public Clock {
 public:
  double Seconds() const override;
  double UnixSeconds() const override;
};

// Time that moves only when told to: both readings advance together.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double unixSeconds = 1'700'000'000.0) : Unix(unixSeconds) {}
  double Seconds() const override { return Elapsed; }
  double UnixSeconds() const override { return Unix + Elapsed; }
  void Advance(double seconds) { Elapsed += seconds; }
  // Moves the wall clock alone, as a player changing the device's date would.
  void SetUnixSeconds(double unixSeconds) { Unix = unixSeconds - Elapsed; }

 private:
  double Unix;
  double Elapsed = 0;
};

// The clock in use; a RealClock until another is installed. The installed clock must outlive its use.
Clock& CurrentClock();
void InstallClock(Clock* clock);  // nullptr returns to the real clock

}  // namespace engine
