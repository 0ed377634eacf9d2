// The player's text size: every text of the interface is drawn at 100, 125 or 150 % of the size its screen
// gives it, where its box leaves room (see the painter). The choice is the stored setting "TextSize"; once
// start-up has called Follow, a change of the setting shows from the next frame on. Main thread only.
#pragma once

#include <array>

#include "engine/platform/settings.h"

namespace engine {

class TextScale {
 public:
  static constexpr const char* SettingKey = "TextSize";
  static constexpr std::array<int, 3> Choices = {100, 125, 150};

  // From now on texts follow the setting in settings (which must outlive its use); none returns to 100 %.
  static void Follow(const Settings* settings);
  // The chosen percentage; a stored value that is not one of Choices reads as 100.
  static int Percent();
  static float Factor() { return static_cast<float>(Percent()) / 100; }
  // Stores percent when it is one of Choices; false (nothing stored) otherwise.
  static bool Choose(Settings& settings, int percent);

 private:
  static inline const Settings* Followed = nullptr;
};

}  // namespace engine
