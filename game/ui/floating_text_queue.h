// The queue of floating texts: a text asked for waits half a second for every text still waiting before it
// (counted from its own request), so several notices asked for together appear one after another instead of
// on top of each other. NbFloatingText of the player counts the texts in flight, less one (-1: none).
//
// DoSetFloatingText is a routine the caller starts on a component that lives long enough (the rules use the
// running GlobalDatasComponent). When that component goes away before the text appears, the text is dropped
// and its place in the queue is given back, so later texts do not wait for it.
#pragma once

#include <string>

#include "engine/core/routine.h"

namespace game {

class GameSession;

class FloatingTextQueue {
 public:
  // Where a text appears in the main interface canvas: centred, this far above the middle.
  static constexpr float RiseAboveMiddle = 100;
  // The gap between two queued texts.
  static constexpr float SecondsApart = 0.5f;

  // text is already translated and assembled. Creates the floating-text template of the running
  // GlobalDatasComponent under its UICanvas, with text in the template's child "Text".
  static engine::Routine DoSetFloatingText(GameSession& session, std::string text);
  // Starts DoSetFloatingText on session's running GlobalDatasComponent; logs and drops the text when there is
  // none.
  static void Show(GameSession& session, const std::string& text);
};

}  // namespace game
