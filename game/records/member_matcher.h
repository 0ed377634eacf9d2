// Finds the record member a document member stands for: the one with exactly that name, else the one whose
// name differs only in letter case. Documents written by this game list members in the record's order, so
// the member after the previous match is tried first.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace game {

// True when the two names are equal ignoring the case of ASCII letters (record names are ASCII).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Entries are anything with a Name; expected is the index to try first (may be past the end).
template <typename Entry>
std::optional<size_t> MatchMember(std::span<const Entry> entries, std::string_view name, size_t expected) {
  if (expected < entries.size() && entries[expected].Name == name) return expected;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Name == name) return i;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (EqualIgnoringCase(entries[i].Name, name)) return i;
  }
  return std::nullopt;
}

}  // namespace game
