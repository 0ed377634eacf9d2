// What a value sent in an HTTP header may be here: the API key and the device secret are tokens of
// printable ASCII without spaces. Anything else (a line break above all) could add headers of its own.
#pragma once

#include <algorithm>
#include <string_view>

namespace game {

inline bool IsHeaderToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace game
