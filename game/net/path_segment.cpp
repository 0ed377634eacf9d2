/*
 * Turns text into one URL path segment byte by byte, so "é" in UTF-8 becomes "%C3%A9".
 */
#include "game/net/path_segment.h"

namespace game {

namespace {
bool StaysAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '~';
}
}  // namespace

std::string EscapePathSegment(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char raw : text) {
    const auto c = static_cast<unsigned char>(raw);
    if (StaysAsIs(c)) {
      escaped += raw;
    } else {
      escaped += '%';
      // The unsigned byte keeps both indices within 0 to 15: 0x2F gives '2' and 'F'.
      escaped += Hex[c >> 4];
      escaped += Hex[c & 0x0F];
    }
  }
  return escaped;
}

}  // namespace game
