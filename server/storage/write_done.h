// How a writer's thread tells a write that it ended: with its result, or with its failure as text. A
// waiting caller throws a StorageError of its own from that text; a caller that did not wait is called
// back on the writer's thread. No exception object passes between the two threads: one made on the
// writer's thread and caught on the waiter's is freed by whichever of them lets go of it last, through a
// count the standard library keeps out of ThreadSanitizer's sight, which then reports a race (the stall
// test's server ended on one); copies of one shared their message the same way.
#pragma once

#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "server/storage/storage.h"

namespace server {

template <typename Value>
class WriteDone {
 public:
  using Outcome = WriteOutcome<Value>;

  // Told through Waiter.
  WriteDone() = default;
  // Told by calling `then` on the writer's thread, once; it must neither wait nor throw.
  explicit WriteDone(std::function<void(Outcome)> then) : Then(std::move(then)) {}

  // The waiting side, taken once before the write is queued.
  std::future<Outcome> Waiter() { return Told.emplace().get_future(); }
  void Succeed(Value value) { Tell(Outcome(std::in_place_index<0>, std::move(value))); }
  void Fail(std::string message) { Tell(Outcome(std::in_place_index<1>, std::move(message))); }

  // Waits for the end: the value, or a StorageError with the failure's message.
  static Value Await(std::future<Outcome>& waiter) {
    Outcome outcome = waiter.get();
    if (outcome.index() == 1) throw StorageError(std::get<1>(outcome));
    return std::get<0>(std::move(outcome));
  }

 private:
  void Tell(Outcome outcome) {
    if (Then) return Then(std::move(outcome));
    Told->set_value(std::move(outcome));
  }

  std::optional<std::promise<Outcome>> Told;
  std::function<void(Outcome)> Then;
};

// Fails every waiting write of a batch (pending writes, each with its WriteDone `Done`) with the message.
template <typename Batch>
void FailEach(Batch&& batch, const std::exception& error) {
  for (auto& pending : batch) pending.Done.Fail(error.what());
}

}  // namespace server
