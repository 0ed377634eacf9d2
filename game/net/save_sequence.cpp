#include "game/net/save_sequence.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr const char* RunKey = "SaveRun";
}

int64_t SaveSequence::Next() {
  if (!Run || SavesInRun == std::numeric_limits<uint32_t>::max()) StartRun();
  ++SavesInRun;
  return (*Run << 32) | SavesInRun;
}

void SaveSequence::StartRun() {
  const int32_t last = std::max(0, Store.GetInt(RunKey, 0));
  const int32_t run = last == std::numeric_limits<int32_t>::max() ? last : last + 1;
  Store.SetInt(RunKey, run);  // a failure is logged by the store; this run still counts above the last one
  Run = run;
  SavesInRun = 0;
}

}  // namespace game
