// The chest panel's objects: its canvas, the container of its places (one item slot for each unlocked chest
// place), the type filter, and the loot strip that flashes goods just added. It lies on the global-settings
// object of the world screen and is kept across screens with it; PanelManager fills it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class GameSession;

class ChestPanel : public engine::Component {
 public:
  static constexpr const char* SlotTemplate = "Prefabs/ItemSlots/ItemSlot";

  // Set in the world screen.
  engine::Handle<engine::GameObject> Canvas, Content, Dropdown, Loots;

  // The chest panel of session's running world; nullptr before the first start-up and after the menu cleared it.
  static ChestPanel* Running(GameSession& session);

  // Makes count empty places (start-up, once it has the record).
  void BuildPlaces(int32_t count);
  // One more empty place at the end, for a chest place just unlocked.
  void AddEmptyPlace();
};

}  // namespace game
