// The GameServices the client installs: the panels of the kept world interface (PanelServices), and here the
// screens, the server and the tutorial.
#pragma once

#include "game/ui/panel_services.h"

namespace game {

class WorldServices final : public PanelServices {
 public:
  std::string ActiveScreenName() const override;
  // Loads the screen again (or loads it) and marks its menu button.
  void LoadSceneHelper(std::string_view screenName) override;
  // Posts the record, once start-up has fetched or made it: before that the record in memory is not the
  // player's, and posting it would overwrite the player's record on the server.
  void SaveRecord() override;
  // The quest book's validation: the record learns the step on every screen, and the book button shows it.
  void ValidQuestStep(int32_t step) override;
};

}  // namespace game
