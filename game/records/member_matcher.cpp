/*
 * Compares names byte by byte with ASCII capitals folded to small letters; letters beyond ASCII
 * must match exactly, case included.
 */
#include "game/records/member_matcher.h"

namespace game {

namespace {
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace game
