// Makes what a folder holds now last past the end of the program, after a file in it was replaced: on the
// desktop the folder is flushed to disk (without it a power cut can bring back a renamed file's old name); in
// the browser the page's data folder lives in memory and is written back to the browser's IndexedDB.
#pragma once

#include <filesystem>

namespace engine {

void KeepFolderDurably(const std::filesystem::path& folder);

}  // namespace engine
