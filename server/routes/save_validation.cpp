#include "server/routes/save_validation.h"

#include "game/records/save_check.h"
#include "server/routes/player_name.h"

namespace server {

base::Result<AcceptedSave> ValidateSave(std::string_view device, std::string_view body) {
  const size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || body[first] != '{') {
    return base::Error::BadContent("the save body must be a JSON object");
  }
  // One pass: the document's form checked as the game reads it, and the three members kept beside it taken.
  auto read = game::CheckSaveDocument(body);
  if (!read) return base::Error::BadContent("not a save document: " + read.Error().ToString());
  const auto& save = read.Value();
  if (save.DeviceUniqueIdentifier.value_or("") != device) {
    return base::Error::BadArgument("DeviceUniqueIdentifier does not match the device of the route");
  }
  return AcceptedSave{FoldName(save.Pseudo.value_or("")), save.DungeonPointsPerDay};
}

}  // namespace server
