// Whole-file reads and crash-safe whole-file writes for the small files the platform keeps (settings,
// credentials, the device identifier). A write goes to a temporary file in the same folder, is flushed to
// disk, then renamed over the target: a reader sees the old contents or the new, never half of either.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WholeFile {
 public:
  // The file's bytes, or none with *error set to a message naming the file.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error);
  // Replaces file with contents. The temporary file is created with exactly `mode` (before any byte is
  // written), so a private file is never readable by others, not even for a moment. On failure the old file
  // is untouched, no temporary file is left, and *error names the file and the cause; the message never
  // contains `contents`.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                              std::string* error);
};

}  // namespace engine
