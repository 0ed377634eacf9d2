// The dungeon loader of the kept interface: shown by the dungeon rules while a run is under way (and by start-up
// when the record holds one), it turns its circle, writes the time left under it (the OK text once the result
// waits) and opens the dungeon screen when tapped. It is the map's sign: its own Canvas keeps it out of sight on
// every other screen while it stays up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class DungeonLoader : public engine::Component {
 public:
  static constexpr const char* MapScene = "World";

  engine::Handle<engine::GameObject> TimeText;

  void Update() override;
  // The loader's button: the dungeon screen of the city the token stands in, as the menu bar opens it.
  void OnClickOpenDungeon();
};

}  // namespace game
