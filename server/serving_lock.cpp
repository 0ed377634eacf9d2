/*
 * Take tries a flock on the lock file, and the object it returns owns the descriptor, whose
 * closing releases the lock.
 */
#include "server/serving_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace server {

std::filesystem::path ServingLock::FileOf(const std::filesystem::path& database) {
  return database.string() + ".lock";
}

std::optional<ServingLock> ServingLock::Take(const std::filesystem::path& database, Mode mode) {
  const auto file = FileOf(database);
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
  if (::flock(descriptor, (mode == Mode::Serving ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    // close may change errno, so it is saved first. EWOULDBLOCK means a conflicting lock is held.
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) return std::nullopt;
    throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(error));
  }
  return ServingLock(descriptor);
}

// The source gives up its descriptor; otherwise its destructor would close it and drop the lock.
ServingLock::ServingLock(ServingLock&& other) noexcept : Descriptor(other.Descriptor) { other.Descriptor = -1; }

ServingLock::~ServingLock() {
  if (Descriptor >= 0) ::close(Descriptor);
}

}  // namespace server
