// The achievements panel on the achievements canvas: page by page, every achievement ladder with the
// player's counter and its five thresholds, and each category's power earned (AchievementsPage builds the
// texts). Each ladder is drawn as a row: its icon, its text and a bar marking its five levels. The header's achievements button toggles it, two buttons turn the pages, and the page shown is kept
// in AchievementsManager while the app runs, also while the panel is closed. The menu bar closes it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class AchievementsPanel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> TitleText, LeftText, RightText;
  engine::Handle<engine::GameObject> PrevButton, NextButton;

  // --- bound to buttons of the screen layout
  // Closes the panel when open; otherwise opens it on the page last shown.
  void OpenButton();
  void PrevPageButton();
  void NextPageButton();

  // Redraws the panel for the current page (the counters as they are now).
  void GenerateAchievementsPanel();
};

}  // namespace game
