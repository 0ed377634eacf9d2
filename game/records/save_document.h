// The save document: the whole Player record as one compact UTF-8 JSON object, members in the order the
// server and older clients expect. Run-time members (FarmSlotToPlant, NbFloatingText) are neither written
// nor read.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "game/records/player.h"

namespace game {

std::string WriteSaveDocument(const Player& player);

// Reads a save document into a new Player, so absent members keep the new record's values. Members match
// exactly, else ignoring letter case; unknown members and nulls are skipped; enumeration values and map keys
// are numbers or member names. Chest entries, cities and companions are made by their constructors from
// the document's members (an entry keeps its Element only with an ElementLevel above 0), then given their
// saved Durability, IsEquipped, StartTimestamp and IsDone. A document the JSON reader refuses (json_reader.h:
// not valid UTF-8 JSON, nested too deep, a member given twice, an escape that is not text), or that gives a
// value of the wrong form anywhere, is refused with the member path of the fault.
base::Result<Player> ReadSaveDocument(std::string_view json);

}  // namespace game
