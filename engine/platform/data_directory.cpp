/*
 * Works out the folder for the game's own files, remembers the choice for the process and creates
 * missing folders on request.
 */
#include "engine/platform/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine {

namespace {
std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset; the password database is asked next, then the current directory
  // is used.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataDirectory::FromEnvironment() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "tierlands";
  }
  return HomeFolder() / ".local" / "share" / "tierlands";
}

const std::filesystem::path& DataDirectory::Current() {
  if (!Chosen()) Chosen() = FromEnvironment();
  return *Chosen();
}

void DataDirectory::Use(std::filesystem::path folder) { Chosen() = std::move(folder); }

base::Result<> DataDirectory::Ensure(const std::filesystem::path& folder) {
  std::error_code failure;
  if (std::filesystem::is_directory(folder, failure)) return {};
  // Recursion makes the parents first; it stops at a folder that exists, at the root, whose parent
  // is itself, or at a relative path's first part.
  if (!folder.parent_path().empty() && folder.parent_path() != folder) {
    if (base::Result<> parent = Ensure(folder.parent_path()); !parent) return parent;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return base::Error::Unavailable(folder.string() + ": cannot create the folder: " + std::strerror(errno));
  }
  // EEXIST is let through above because another process may have made the folder meanwhile; this
  // check then tells a folder from a file.
  if (!std::filesystem::is_directory(folder, failure)) {
    return base::Error::Unavailable(folder.string() + ": exists and is not a folder");
  }
  return {};
}

}  // namespace engine
