// Whole-file reads and crash-safe whole-file writes for the small files the platform keeps (settings,
// credentials, the device identifier). A write goes to a temporary file in the same folder, is flushed to
// disk, then renamed over the target: a reader sees the old contents or the new, never half of either.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace engine {

class WholeFile {
 public:
  // The file's bytes, or an error naming the file.
  static base::Result<std::string> Read(const std::filesystem::path& file);
  // Replaces file with contents. The temporary file is created with exactly `mode` (before any byte is
  // written), so a private file is never readable by others, not even for a moment. On failure the old file
  // is untouched, no temporary file is left, and the error names the file and the cause; the message never
  // contains `contents`.
  static base::Result<> WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode);
};

}  // namespace engine
