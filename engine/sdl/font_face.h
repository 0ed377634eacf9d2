// Which font draws a piece of text: weight, slant and size in logical pixels (the font's em size).
#pragma once

#include <compare>

#include "engine/ui/text_run.h"

namespace engine::sdl {

struct FontFace {
  bool Bold = false;
  bool Italic = false;
  int Size = 28;
  auto operator<=>(const FontFace&) const = default;

  static FontFace Of(const TextRun& run) { return {run.Bold, run.Italic, run.Size}; }
};

}  // namespace engine::sdl
