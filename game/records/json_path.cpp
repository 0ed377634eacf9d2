/*
 * A dot goes before a member only when text precedes it, so index 12 then Type gives [12].Type.
 */
#include "game/records/json_path.h"

namespace game {

std::string JsonPath::ToString() const {
  std::string text;
  for (const Segment& segment : Segments) {
    if (segment.IsIndex) {
      text += '[';
      text += std::to_string(segment.Index);
      text += ']';
    } else {
      if (!text.empty()) text += '.';
      text += segment.Member;
    }
  }
  return text;
}

}  // namespace game
