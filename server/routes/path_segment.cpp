/*
 * Turns raw route segments into text and checks device identifiers, byte by byte and without
 * shared state. Decoding takes a single segment, so an escaped slash in it becomes data and not a
 * separator.
 */
#include "server/routes/path_segment.h"

#include <algorithm>

namespace server {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> PercentDecodeSegment(std::string_view segment) {
  std::string decoded;
  decoded.reserve(segment.size());
  for (size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '%') {
      decoded.push_back(segment[i]);
      continue;
    }
    if (i + 2 >= segment.size()) return std::nullopt;  // a "%" without two digits after it
    const int high = HexValue(segment[i + 1]);
    const int low = HexValue(segment[i + 2]);
    // HexValue gives -1 for a character that is no digit, which must be caught before the sum
    // below. "%2F" gives 2 * 16 + 15 = 47, a slash.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return decoded;
}

bool IsValidDeviceId(std::string_view device) {
  if (device.size() < 8 || device.size() > 128) return false;
  return std::all_of(device.begin(), device.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace server
