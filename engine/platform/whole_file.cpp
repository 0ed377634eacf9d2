/*
 * Reads a file in one go, or replaces it through a temporary file whose steps run in a fixed
 * order: mode, contents, flush, close, rename. The target changes only at the rename, and a step
 * that fails before it removes the temporary file and returns the system's cause.
 */
#include "engine/platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/durable_folder.h"

namespace engine {

namespace {
base::Error Describe(const std::filesystem::path& file, std::string_view what, int errorNumber) {
  std::string message = file.string() + ": " + std::string(what) + ": " + std::strerror(errorNumber);
  // A missing file gets its own kind of error, so a caller can tell it from one that could not be
  // used.
  if (errorNumber == ENOENT) return base::Error::NotFound(std::move(message));
  return base::Error::Unavailable(std::move(message));
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    // One call may take fewer bytes than offered: after 4096 of 10000, the next turn offers the
    // remaining 5904.
    ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}
}  // namespace

base::Result<std::string> WholeFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Describe(file, "cannot open", errno);
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return base::Error::Unavailable(file.string() + ": read failed");
  return std::move(contents).str();
}

base::Result<> WholeFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode) {
  // mkostemp writes the real name over the X's in place, and the unlink and rename below use it.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);  // created 0600, exclusive, never reused
  if (descriptor < 0) return Describe(file, "cannot create a temporary file beside it", errno);
  auto fail = [&](std::string_view what) -> base::Result<> {
    // Saved first, because close and unlink may overwrite errno.
    int cause = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Describe(file, what, cause);
  };
  if (::fchmod(descriptor, mode) != 0) return fail("cannot set the file mode");
  if (!WriteAll(descriptor, contents)) return fail("write failed");
  if (::fsync(descriptor) != 0) return fail("flush to disk failed");
  // A failure here is handled without fail, which would close the descriptor a second time.
  if (::close(descriptor) != 0) {
    int cause = errno;
    ::unlink(temporary.c_str());
    return Describe(file, "close failed", cause);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    int cause = errno;
    ::unlink(temporary.c_str());
    return Describe(file, "cannot replace the file", cause);
  }
  KeepFolderDurably(file.parent_path());
  return {};
}

}  // namespace engine
