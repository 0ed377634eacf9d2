// One farm plot of a city.
#pragma once

#include <cstdint>
#include <optional>

#include "game/records/city.h"
#include "game/records/item.h"

namespace game {

struct FarmData {
  std::optional<game::Item> Item;   // the seed while growing, the crop once ripe; none when empty
  int32_t StartTimestamp = 0;       // Unix seconds
  game::City City{0, {}, Elements::None};

  bool operator==(const FarmData&) const = default;
};

}  // namespace game
