// The header of the main interface: the action points, dungeon points and crowns of the record, and the mark
// that shows the game offline while the newest save failed. It lies on the global-settings object of the world
// screen and is kept across screens with it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class GameSession;

class Header : public engine::Component {
 public:
  // Set in the world screen.
  engine::Handle<engine::GameObject> ActionPointsText, DungeonPointsText, CrownsText, OfflineMark;

  // The header of session's running world; nullptr before the first start-up and after the menu cleared the run.
  static Header* Running(GameSession& session);

  // Writes the three counters from the player record.
  void Display();
  // Shows the offline mark while the newest save of the session failed.
  void Update() override;
};

}  // namespace game
