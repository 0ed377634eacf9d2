// The map screen as the world's rules see it: the harvest buttons, the camera, the city's panel and buttons,
// and the farm plot objects. The world screen installs itself in the game session while it runs (GameSession::World);
// with none installed (another screen is shown, tests of the bare rules) the rules change the record and skip what
// would be drawn.
#pragma once

#include <optional>

#include "game/records/city.h"
#include "game/records/enums.h"

namespace game {

class WorldView {
 public:
  virtual ~WorldView() = default;

  // Shows or hides the harvest button of a resource kind (Mineral, Wood or Leather).
  virtual void SetHarvestButtonShown(ItemSubtypes kind, bool shown) = 0;
  // Moves the camera's aim to the world point (x, y); withZoom zooms in, as in a city.
  virtual void MoveCamera(float x, float y, bool withZoom) = 0;
  // The city panel, the companion button and its loader for the city the token stands on; none hides them.
  virtual void ShowCity(const std::optional<City>& city) = 0;
  // Binds the farm plot objects to the player's plot records again and redraws them.
  virtual void GenerateFarmSlotsTilemap() = 0;
};

}  // namespace game
