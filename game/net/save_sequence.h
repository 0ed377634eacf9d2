// The numbers this installation puts on its saves, so the server can drop a save that arrives after a newer
// one. Each number is larger than every number given before, in this run of the game and in earlier ones:
// the high 32 bits count the runs that saved (kept in the stored settings under "SaveRun"), the low 32 bits
// count the saves within the run. A run is counted at its first save.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/settings.h"

namespace game {

class SaveSequence {
 public:
  explicit SaveSequence(engine::Settings& settings) : Store(settings) {}

  int64_t Next();

 private:
  void StartRun();

  engine::Settings& Store;
  std::optional<int64_t> Run;
  uint32_t SavesInRun = 0;
};

}  // namespace game
