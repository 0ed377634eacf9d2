#include "engine/platform/durable_folder.h"

#include <emscripten.h>

// The page mounts the data folder on IndexedDB (web/tierlands.js) and tells here how to write it back: a
// write that comes while one is under way waits for it and runs once more, so the last change always lands.
// clang-format off
EM_JS(void, TierlandsSyncStorage, (), {
  if (Module.tierlandsSyncStorage) Module.tierlandsSyncStorage();
});
// clang-format on

namespace engine {

void KeepFolderDurably(const std::filesystem::path&) { TierlandsSyncStorage(); }

}  // namespace engine
