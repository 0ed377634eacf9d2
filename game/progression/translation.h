// The current language's text of a translation key, or the empty text when the table has none: a missing
// translation shows as nothing rather than stopping the rule that shows it.
#pragma once

#include <string>
#include <string_view>

#include "game/core/utils.h"

namespace game {

inline std::string Translation(std::string_view key) { return Utils::GetTranslationText(key).value_or(""); }

}  // namespace game
