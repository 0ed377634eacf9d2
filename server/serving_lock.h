// How a restore knows that no server runs on an SQLite store: a serving process holds a shared lock
// (flock) on the file DATABASE.lock beside the store for as long as it serves, and the kernel drops it when
// the process ends, however it ends (kill -9 included). A restore takes the same lock exclusively: it is
// refused while a server holds it, and a server starting meanwhile is refused until the restore is done.
#pragma once

#include <filesystem>
#include <optional>

namespace server {

class ServingLock {
 public:
  enum class Mode {
    Serving,    // shared: servers and operator commands may share the store
    Restoring,  // exclusive: nothing else may use it
  };

  // Takes the lock on the store's lock file (made when missing) without waiting; none when another process
  // holds it in a way that excludes this mode. Throws std::runtime_error naming the file when it cannot be
  // opened.
  static std::optional<ServingLock> Take(const std::filesystem::path& database, Mode mode);
  static std::filesystem::path FileOf(const std::filesystem::path& database);

  ServingLock(ServingLock&& other) noexcept;
  ServingLock& operator=(ServingLock&&) = delete;
  ServingLock(const ServingLock&) = delete;
  ~ServingLock();

 private:
  explicit ServingLock(int descriptor) : Descriptor(descriptor) {}
  int Descriptor = -1;
};

}  // namespace server
