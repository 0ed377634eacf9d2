// The GameServices the client installs: the panels of the kept world interface (PanelServices), and here the
// screens, the save queue of the session that runs the current world, and the tutorial.
#pragma once

#include "game/ui/panel_services.h"

namespace game {

class WorldServices final : public PanelServices {
 public:
  using PanelServices::PanelServices;
  std::string ActiveScreenName() const override;
  // Loads the screen again (or loads it) and marks its menu button.
  void LoadSceneHelper(std::string_view screenName) override;
  void MarkRecordChanged() override;
  // The quest book's validation: the record learns the step on every screen, and the book button shows it.
  void ValidQuestStep(QuestStep step) override;
};

}  // namespace game
