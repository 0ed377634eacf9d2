#include "engine/platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string Describe(const std::filesystem::path& file, std::string_view what, int errorNumber) {
  return file.string() + ": " + std::string(what) + ": " + std::strerror(errorNumber);
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable: without this a power cut can bring back the old name.
void SyncFolder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}
}  // namespace

std::optional<std::string> WholeFile::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = Describe(file, "cannot open", errno);
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) {
    *error = file.string() + ": read failed";
    return std::nullopt;
  }
  return std::move(contents).str();
}

bool WholeFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                                std::string* error) {
  std::string temporary = file.string() + ".tmp-XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);  // created 0600, exclusive, never reused
  if (descriptor < 0) {
    *error = Describe(file, "cannot create a temporary file beside it", errno);
    return false;
  }
  auto fail = [&](std::string_view what) {
    int cause = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    *error = Describe(file, what, cause);
    return false;
  };
  if (::fchmod(descriptor, mode) != 0) return fail("cannot set the file mode");
  if (!WriteAll(descriptor, contents)) return fail("write failed");
  if (::fsync(descriptor) != 0) return fail("flush to disk failed");
  if (::close(descriptor) != 0) {
    int cause = errno;
    ::unlink(temporary.c_str());
    *error = Describe(file, "close failed", cause);
    return false;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    int cause = errno;
    ::unlink(temporary.c_str());
    *error = Describe(file, "cannot replace the file", cause);
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

}  // namespace engine
