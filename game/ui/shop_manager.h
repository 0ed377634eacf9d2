// The controller of the Shop screen. Opening the screen is the action of the fourth tutorial quest, so the
// screen reports that step when it is created; what the shop sells comes with its own screen content.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

#include "game/core/quest_step.h"

namespace game {

class ShopManager : public engine::Component {
 public:
  static constexpr QuestStep ShopQuestStep = QuestStep::OpenShop;

  void Start() override;
};

}  // namespace game
