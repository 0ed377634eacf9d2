// A label of the screen layout written as a translation key ("World", "Retry"): the Text on the same object
// shows the key's text in the current language each time the object becomes active. A key without a
// translation shows as empty.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class TranslatedText : public engine::Component {
 public:
  std::string Key;

  void OnEnable() override { Refresh(); }
  // Shows the key's text again (after a change of language).
  void Refresh();
  // Refreshes every label of world, hidden ones and those kept across screens included.
  static void RefreshAll(engine::World& world);
};

}  // namespace game
