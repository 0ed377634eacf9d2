/*
 * Each wait type here only records a resume condition in the routine's promise, which the
 * scheduler tests each frame, while Routine holds the coroutine frame until Release hands it on.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/error_log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame loop goes on.
  try {
    // Rethrowing recovers the type of the exception in flight. Both handlers swallow it, so the
    // coroutine reaches its final suspend and reads as done.
    throw;
  } catch (const std::exception& error) {
    ErrorLog::Write(std::string("A routine stopped on an exception: ") + error.what());
  } catch (...) {
    ErrorLog::Write("A routine stopped on an exception of unknown type");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (Frame) Frame.destroy();
    Frame = other.Frame;
    other.Frame = {};
  }
  return *this;
}

Routine::~Routine() {
  if (Frame) Frame.destroy();
}

void WaitForSeconds::await_suspend(Routine::HandleType routine) const {
  // In frame 10 at 2.0 s, waiting 0.5 gives frame 11 and 2.5 s; both must be reached.
  routine.promise().Wait = {Time::FrameCount() + 1, Time::Seconds() + Seconds, nullptr};
}

void NextFrame::await_suspend(Routine::HandleType routine) const {
  routine.promise().Wait = {Time::FrameCount() + 1, 0, nullptr};
}

void WaitUntil::await_suspend(Routine::HandleType routine) const {
  routine.promise().Wait = {Time::FrameCount() + 1, 0, Condition};
}

}  // namespace engine
