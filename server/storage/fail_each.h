// Fails every waiting write of a batch with an error of its own, message included: the threads that wait
// rethrow at once, and one shared exception object (or copies of one, which share their message's buffer)
// would be destroyed by one of them while another still reads it.
#pragma once

#include <exception>
#include <string>

#include "server/storage/storage.h"

namespace server {

// Batch: a range of pending writes, each with a std::promise `Done`.
template <typename Batch>
void FailEach(Batch&& batch, const std::exception& error) {
  for (auto& pending : batch) {
    pending.Done.set_exception(std::make_exception_ptr(StorageError(std::string(error.what()))));
  }
}

}  // namespace server
