// The ladders of an achievements page drawn as rows in the place of the page's text: each row the ladder's icon
// at the left and, beside it, the ladder's block of text (name, counter, thresholds) over a progress bar that
// marks the five levels and fills as far as the counter has come.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/achievements/achievements_page.h"

namespace game {

class AchievementLadderRows {
 public:
  static constexpr float RowHeight = 180;
  static constexpr float RowSpacing = 14;
  static constexpr float IconSize = 96;
  static constexpr float BarHeight = 22;

  // Shows ladders as rows in a "Ladders" object laid over text (made the first time, beside it) and hides text;
  // with no ladders, hides the rows and shows text again.
  static void Show(engine::GameObject& text, const std::vector<AchievementsPage::LadderView>& ladders);
};

}  // namespace game
