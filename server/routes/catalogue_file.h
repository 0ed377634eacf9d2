// The item catalogue the "items" route serves: read once at start and checked, so a bad file stops the
// server before any client sees it.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace server {

// The file's bytes, once they read as a catalogue document; else an error naming the file and, for a bad
// document, the member path of the fault.
base::Result<std::string> LoadCatalogue(const std::filesystem::path& file);

}  // namespace server
