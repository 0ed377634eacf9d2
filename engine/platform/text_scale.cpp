/*
 * Reads and stores the text size setting, checking it against the permitted choices in both
 * directions: a hand-edited 110 reads as 100, and Choose with 110 stores nothing.
 */
#include "engine/platform/text_scale.h"

#include <algorithm>

namespace engine {

namespace {
bool IsChoice(int percent) {
  return std::find(TextScale::Choices.begin(), TextScale::Choices.end(), percent) != TextScale::Choices.end();
}
}  // namespace

void TextScale::Follow(const Settings* settings) { Followed = settings; }

int TextScale::Percent() {
  if (!Followed) return 100;
  const int stored = Followed->GetInt(SettingKey, 100);
  return IsChoice(stored) ? stored : 100;
}

bool TextScale::Choose(Settings& settings, int percent) {
  if (!IsChoice(percent)) return false;
  return settings.SetInt(SettingKey, percent);
}

}  // namespace engine
