/*
 * Reads the key file when there is one and otherwise creates it. The file system settles a race
 * between starting processes: the exclusive create has one winner, and a process that loses goes
 * on to read the file instead of using the key it generated.
 */
#include "server/security/api_key_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/security/secrets.h"

namespace server {

namespace {

constexpr size_t KeyLength = 16;

std::runtime_error FileError(const std::filesystem::path& file, const std::string& what) {
  return std::runtime_error("API key file " + file.string() + ": " + what);
}

// Writes the key with O_EXCL, so two servers starting together cannot overwrite each other's key.
bool TryCreate(const std::filesystem::path& file, const std::string& key) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Not a failure: the file appeared after the caller's existence check.
    if (errno == EEXIST) return false;
    throw FileError(file, std::strerror(errno));
  }
  const std::string line = key + "\n";
  // A short write counts as a failure, and fsync pushes the key to disk before it is reported as
  // created.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    // A partial file left behind would be taken for the key at the next start.
    std::filesystem::remove(file);
    throw FileError(file, "cannot write the new key");
  }
  return true;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw FileError(file, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  std::string key = text.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  // Checked after the line ends are cut, so a file of blank lines counts as empty.
  if (key.empty()) throw FileError(file, "is empty");
  const bool printable = std::all_of(key.begin(), key.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  if (!printable) throw FileError(file, "must hold one line of printable characters without spaces");
  return key;
}

}  // namespace

ApiKey LoadOrCreateApiKey(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) {
    const auto folder = file.parent_path();
    // A bare file name has no parent path. A folder that already exists keeps its permissions.
    if (!folder.empty() && !std::filesystem::exists(folder)) {
      std::filesystem::create_directories(folder);
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    const std::string key = RandomToken(KeyLength);
    if (TryCreate(file, key)) return {key, true};
  }
  return {Read(file), false};
}

}  // namespace server
