// What makes a save body acceptable, for the save route and the operator's restore alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace server {

// What the server keeps beside an accepted document.
struct AcceptedSave {
  std::string PseudoKey;     // the record's Pseudo, case-folded ("" when it has none)
  int32_t PointsPerDay = 4;  // the record's DungeonPointsPerDay
};

// Accepts a body that is a JSON object, reads as a save document, and names `device` as its
// DeviceUniqueIdentifier; otherwise returns what was wrong, for the answer to the client.
base::Result<AcceptedSave> ValidateSave(std::string_view device, std::string_view body);

}  // namespace server
