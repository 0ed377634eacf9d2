// A routine is a C++20 coroutine that the frame loop steps between frames:
//   Routine Blink(Image& image) { for (;;) { image.SetEnabled(!image.Enabled()); co_await WaitForSeconds{0.5f}; } }
//   component.StartRoutine(Blink(image));
// It runs at once up to its first co_await, then resumes on the first frame at which its wait is over. A
// routine is owned by the component that started it and is stopped (its frame destroyed, locals and all) when
// that component is disabled or destroyed. A routine must not capture references that can outlive its
// component: hold other objects through Handle.
#pragma once

#include <cstdint>
#include <functional>

#include "base/coroutine.h"

namespace engine {

using RoutineId = uint64_t;

// When a suspended routine may resume: not before frame MinFrame, not before time WakeAt, and only when Until
// (if set) holds.
struct RoutineWait {
  int64_t MinFrame = 0;
  double WakeAt = 0;
  std::function<bool()> Until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait Wait;
    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    base::coroutines::suspend_always initial_suspend() noexcept { return {}; }
    base::coroutines::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = base::coroutines::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : Frame(other.Frame) { other.Frame = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame to its new owner.
  HandleType Release() {
    HandleType frame = Frame;
    Frame = {};
    return frame;
  }

 private:
  explicit Routine(HandleType frame) : Frame(frame) {}
  HandleType Frame;
};

// co_await WaitForSeconds{s}: resume at the first frame at least s seconds of game time later, and never in the
// frame that is running (so 0 waits for the next frame).
struct WaitForSeconds {
  float Seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType routine) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType routine) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{condition}: resume on the first later frame at which condition() is true.
struct WaitUntil {
  std::function<bool()> Condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
