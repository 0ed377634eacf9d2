// How a writer's thread tells a waiting write that it ended: with its result, or with its failure as text,
// from which the waiting thread throws a StorageError of its own. No exception object passes between the
// two threads: one made on the writer's thread and caught on the waiter's is freed by whichever of them
// lets go of it last, through a count the standard library keeps out of ThreadSanitizer's sight, which then
// reports a race (the stall test's server ended on one); copies of one shared their message the same way.
#pragma once

#include <exception>
#include <future>
#include <string>
#include <utility>
#include <variant>

#include "server/storage/storage.h"

namespace server {

template <typename Value>
class WriteDone {
 public:
  using Outcome = std::variant<Value, std::string>;  // the value, or the failure's message

  // The waiting side, taken once before the write is queued.
  std::future<Outcome> Waiter() { return Told.get_future(); }
  void Succeed(Value value) { Told.set_value(Outcome(std::in_place_index<0>, std::move(value))); }
  void Fail(std::string message) { Told.set_value(Outcome(std::in_place_index<1>, std::move(message))); }

  // Waits for the end: the value, or a StorageError with the failure's message.
  static Value Await(std::future<Outcome>& waiter) {
    Outcome outcome = waiter.get();
    if (outcome.index() == 1) throw StorageError(std::get<1>(outcome));
    return std::get<0>(std::move(outcome));
  }

 private:
  std::promise<Outcome> Told;
};

// Fails every waiting write of a batch (pending writes, each with its WriteDone `Done`) with the message.
template <typename Batch>
void FailEach(Batch&& batch, const std::exception& error) {
  for (auto& pending : batch) pending.Done.Fail(error.what());
}

}  // namespace server
