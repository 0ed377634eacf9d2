// Where the front end draws the characters of a one-line text, so a text field can put its caret under a
// finger and its selection behind the right characters. The front end installs its fonts' measure; without
// one (the headless runner, tests) every character is taken as FallbackEm of the text's size wide. Main
// thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/screen_rect.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_run.h"

namespace engine {

class TextMeasure {
 public:
  static constexpr float FallbackEm = 0.55f;

  virtual ~TextMeasure() = default;
  // The x of every boundary between the characters of style.Text drawn on one line in box as alignment
  // places it (the player's text size included): one more than the characters, from before the first to
  // after the last.
  virtual std::vector<float> CharacterEdges(const TextRun& style, const ScreenRect& box, TextAlignment alignment) = 0;

  static TextMeasure* Current();
  static void Install(TextMeasure* measure);
  // The installed measure's edges, else the fallback's.
  static std::vector<float> Edges(const TextRun& style, const ScreenRect& box, TextAlignment alignment);
  // The edges of characters of the given widths, laid from box's left, centre or right as alignment says.
  static std::vector<float> Aligned(const std::vector<float>& widths, const ScreenRect& box, TextAlignment alignment);
};

}  // namespace engine
