// The current language's text of a translation key, or the empty text when the table has none: a missing
// translation shows as nothing rather than stopping the rule that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/utils.h"

namespace game {

inline std::string Translation(std::string_view key) { return Utils::GetTranslationText(key).value_or(""); }

// An amount of crowns as the player reads it, the word agreeing with the number: "1 Crown", "140 Crowns".
inline std::string CrownsText(int32_t amount) {
  return std::to_string(amount) + " " + Translation(amount == 1 ? "Crown" : "Crowns");
}

}  // namespace game
