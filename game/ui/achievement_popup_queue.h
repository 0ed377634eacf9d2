// The achievement pop-up's queue, on the pop-up object itself: a level reached while another pop-up is shown
// waits for it to go, then has its own time, so one action that reaches two levels (an enchanted craft that
// crosses two thresholds) shows both, one after the other. Added to the pop-up on its first use.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class AchievementPopupQueue : public engine::Component {
 public:
  // Shows text on popup (its child "Text") for seconds, after the pop-ups queued before it.
  static void Show(engine::GameObject& popup, std::string text, float seconds);

 private:
  void ShowNext();

  std::deque<std::pair<std::string, float>> Waiting;
  bool Showing = false;
};

}  // namespace game
