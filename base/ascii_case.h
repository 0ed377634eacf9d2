// Upper case of ASCII text, whatever the device's locale: item names, element names and other words the game
// builds and compares are ASCII, and a locale's own rules (a Turkish dotted I) must not change them. Other
// bytes stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace base {

inline std::string AsciiUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace base
