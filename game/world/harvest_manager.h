// Harvesting: one action point and one use of an equipped tool give one base resource of the tool's tier at a
// mine (minerals), a forest (wood) or a hunting ground (leather). The same rule without a tool gives the crop
// of a ripe farm plot.
// All static, on the main thread, on the record of the session each takes first.
#pragma once

#include <string_view>

#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

class GameSession;

class HarvestManager {
 public:
  // The harvest buttons' handler; type is "Mineral", "Wood" or "Leather". Refuses, with its message in the
  // info panel and nothing changed, when no action point is left, when no tool of the kind is equipped or
  // when the chest is full for the resource; else hides the button and harvests.
  static void OnClickHarvest(GameSession& session, std::string_view type);

  // One harvest of item with the tool (nullptr for a farm crop): experience, then with a tool its wear, its
  // enchantment bonus, the lower-tier drop and the action point; the achievement count, the gain, the floating
  // texts in that order, the map follow-up and the tutorial step. Callers check points and chest room. When
  // the resource of the tier below is missing from the catalogue nothing happens, with a log line.
  static void Harvest(GameSession& session, const Item& item, ItemData* toolItemData);
};

}  // namespace game
