// Keeps the map's companion loader (GlobalDatasComponent::CompanionLoader) in step with the missions: shown
// exactly while the token stands in a city one of whose companions is on a mission with time left, so it goes
// away as the mission ends even when the Companion screen is not open. Sits on the kept interface beside the
// loader, and checks once a second.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameSession;

class CompanionLoaderFollower : public engine::Component {
 public:
  static constexpr double CheckSeconds = 1;

  void Start() override;
  // Shows or hides the loader for the missions as they are now.
  static void Refresh(GameSession& session);
};

}  // namespace game
