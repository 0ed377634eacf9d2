// Putting outside text (a player's name, a device identifier) into a web API route.
#pragma once

#include <string>
#include <string_view>

namespace game {

// text percent-encoded as exactly one path segment: letters, digits, '-', '_' and '~' stay, every other byte
// (UTF-8 bytes included) becomes %XX. '.' is encoded too, so "." and ".." cannot act as dot segments, and
// '/', '?', '#' and '%' cannot change which route is asked for.
std::string EscapePathSegment(std::string_view text);

}  // namespace game
