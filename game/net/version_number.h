// A version written as whole numbers joined by points ("1.4", "1.10", "2"), compared part by part as
// releases are numbered: 1.10 is newer than 1.9, and a missing part counts as 0 (1.4 is 1.4.0).
#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class VersionNumber {
 public:
  // None unless text is one or more decimal parts joined by single points, each at most 9 digits.
  static std::optional<VersionNumber> Parse(std::string_view text);

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

 private:
  std::vector<int> Parts;
};

}  // namespace game
