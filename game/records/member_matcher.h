// Finds the record member a document member stands for: the one with exactly that name, else the one whose
// name differs only in letter case. Documents written by this game list members in the record's order, so
// the member after the previous match is tried first. Every member of every save comes through here, and
// names are a few bytes long: the comparisons are inline loops, cheaper than a call to memcmp for each.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace game {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// True when the two names are equal ignoring the case of ASCII letters (record names are ASCII).
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Entries are anything with a Name; expected is the index to try first (may be past the end). The entry
// matched, or none.
template <typename Entry>
const Entry* MatchMember(std::span<const Entry> entries, std::string_view name, size_t expected) {
  if (expected < entries.size() && SameName(entries[expected].Name, name)) return &entries[expected];
  for (const Entry& entry : entries) {
    if (SameName(entry.Name, name)) return &entry;
  }
  for (const Entry& entry : entries) {
    if (EqualIgnoringCase(entry.Name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace game
