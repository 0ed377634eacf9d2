// Rich text: "<color=#RRGGBBAA>", "<color=#RRGGBB>", "<color=red>", "<b>", "<i>", "<size=N>" and their
// closing tags, nested; "<lt>" stands for a literal "<" (see Escape). A tag that is malformed, unknown or closes what is not open stays as literal text,
// so a player never loses characters to a typo in a translation; tags left open run to the end.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/text_run.h"

namespace engine {

class RichText {
 public:
  // Runs in order, each in the style of base changed by the tags around it; adjacent runs of one style merge.
  static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
  // The text a player reads, tags removed.
  static std::string Plain(std::string_view text);
  // Outside text (a player's name, what a field holds) made safe to place among tags: every "<" becomes
  // "<lt>", so the text shows as typed and never opens or closes a tag.
  static std::string Escape(std::string_view text);
};

}  // namespace engine
