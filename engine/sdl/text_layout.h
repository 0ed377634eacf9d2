// Where every glyph of a styled text goes inside its rect: line breaks, word wrapping at spaces (a word wider
// than the rect is cut between letters), baselines shared across sizes on one line, and alignment.
#pragma once

#include <SDL_rect.h>

#include <span>
#include <vector>

#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/rgba.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_run.h"

namespace engine::sdl {

struct PlacedGlyph {
  char32_t CodePoint = 0;
  FontFace Face;
  Rgba Colour;
  float X = 0;  // the pen position on the baseline's line, in logical pixels
  float Y = 0;  // the top of the glyph's font box
};

struct TextLayout {
  std::vector<PlacedGlyph> Glyphs;  // spaces included, trailing spaces of a wrapped line not
  int LineCount = 0;
  float Width = 0;   // of the widest line
  float Height = 0;  // of all lines
  bool CutWord = false;  // a word wider than the box was cut between letters

  // Lays runs out in box; without wrap only "\n" breaks a line. Text that does not fit overflows the box
  // from its aligned edge; drawing clips it where the caller asks.
  static TextLayout Arrange(std::span<const TextRun> runs, const SDL_FRect& box, TextAlignment alignment, bool wrap,
                            GlyphCache& glyphs);
};

}  // namespace engine::sdl
