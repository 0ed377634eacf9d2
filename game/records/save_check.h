// A save document checked in the one reader's single pass (json_reader.h), without building the Player:
// what the server needs of a save it stores. It refuses exactly what ReadSaveDocument refuses, with the
// same error (a fault of the JSON text before any fault of a value's form, wherever each is), and takes
// the members the server keeps beside the document as ReadSaveDocument's Player would hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace game {

struct SaveSummary {
  std::optional<std::string> DeviceUniqueIdentifier;
  std::optional<std::string> Pseudo;
  int32_t DungeonPointsPerDay = 0;  // a new Player's when the document gives none
};

base::Result<SaveSummary> CheckSaveDocument(std::string_view json);

}  // namespace game
