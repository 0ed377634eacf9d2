/*
 * Flushes the folder itself through a read-only descriptor; an empty path, as parent_path() gives
 * for a bare file name, means the current folder.
 */
#include "engine/platform/durable_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void KeepFolderDurably(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace engine
