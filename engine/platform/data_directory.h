// The folder that holds this installation's own files: stored settings, protected credentials (when no
// Secret Service runs), the device identifier and the log. $XDG_DATA_HOME/tierlands, else
// ~/.local/share/tierlands, unless the client was given --data-dir. Main thread only.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace engine {

class DataDirectory {
 public:
  // The folder the environment names: $XDG_DATA_HOME/tierlands when XDG_DATA_HOME is an absolute path (a
  // relative one is ignored, as the XDG rules ask), else $HOME/.local/share/tierlands.
  static std::filesystem::path FromEnvironment();
  // The folder in use: the one given to Use, else FromEnvironment() as read on first call.
  static const std::filesystem::path& Current();
  static void Use(std::filesystem::path folder);
  // Creates folder (and its parents) when missing; a folder this creates is private to the user (0700).
  // The error names the folder when it cannot be made.
  static base::Result<> Ensure(const std::filesystem::path& folder);
};

}  // namespace engine
