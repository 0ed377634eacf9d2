// The current language's text of a translation key, or the empty text when the table has none: a missing
// translation shows as nothing rather than stopping the rule that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/localization_table.h"
#include "game/core/utils.h"

namespace game {

inline std::string Translation(std::string_view key) { return Utils::GetTranslationText(key).value_or(""); }

// An amount of crowns as the player reads it, the word agreeing with the number: "1 Crown", "140 Crowns".
inline std::string CrownsText(int32_t amount) {
  return std::to_string(amount) + " " + Translation(amount == 1 ? "Crown" : "Crowns");
}

// A closing mark ("!", "?", ":" or ";") as the current language sets it: French puts a narrow no-break space
// (U+202F) before it, so the mark never starts a line; English none ("Victory!", "Type: Earth seed").
inline std::string Mark(std::string_view mark) {
  const engine::LocalizationTable* table = engine::LocalizationTable::Current();
  const bool french = table && table->CurrentLanguage() == "French";
  return (french ? std::string("\u202F") : std::string()) + std::string(mark);
}

}  // namespace game
