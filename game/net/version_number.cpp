/*
 * Parses dotted version text into a list of ints and orders such lists by number, not by text.
 */
#include "game/net/version_number.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {
constexpr size_t MostDigits = 9;  // fits an int
}  // namespace

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber version;
  for (;;) {
    const size_t point = text.find('.');
    const std::string_view part = text.substr(0, point);
    // Catches an empty text and a leading, trailing or doubled point: "1." leaves an empty second
    // part.
    if (part.empty() || part.size() > MostDigits) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars accepts a minus sign and stops at the first non-digit, so both cases are checked
    // here.
    if (error != std::errc() || end != part.data() + part.size() || part[0] == '-' || part[0] == '+')
      return std::nullopt;
    version.Parts.push_back(value);
    if (point == std::string_view::npos) return version;
    text.remove_prefix(point + 1);
  }
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  const size_t parts = std::max(Parts.size(), other.Parts.size());
  for (size_t i = 0; i < parts; ++i) {
    // Comparing 1.4 with 1.4.1 reads the missing third part as 0, and 0 < 1 makes 1.4 the older.
    const int mine = i < Parts.size() ? Parts[i] : 0;
    const int theirs = i < other.Parts.size() ? other.Parts[i] : 0;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

}  // namespace game
