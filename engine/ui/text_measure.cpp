/*
 * Turns a one-line text into the x of its character boundaries, through the installed measure or a
 * fixed width per character.
 */
#include "engine/ui/text_measure.h"

#include <numeric>

namespace engine {

namespace {
TextMeasure* installed = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx; skipping them gives a three-byte bullet one
// width, not three.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

TextMeasure* TextMeasure::Current() { return installed; }

void TextMeasure::Install(TextMeasure* measure) { installed = measure; }

std::vector<float> TextMeasure::Edges(const TextRun& style, const ScreenRect& box, TextAlignment alignment) {
  if (installed) return installed->CharacterEdges(style, box, alignment);
  std::vector<float> widths;
  for (char c : style.Text)
    if (!IsContinuation(c)) widths.push_back(FallbackEm * static_cast<float>(style.Size));
  return Aligned(widths, box, alignment);
}

std::vector<float> TextMeasure::Aligned(const std::vector<float>& widths, const ScreenRect& box,
                                        TextAlignment alignment) {
  const float total = std::accumulate(widths.begin(), widths.end(), 0.0f);
  float x = box.X;
  // A text wider than the box gives a negative shift: 140 in a box of 100 starts 20 left of it
  // when centred.
  if (alignment.Horizontal == HorizontalAlignment::Center) x += (box.Width - total) / 2;
  if (alignment.Horizontal == HorizontalAlignment::Right) x += box.Width - total;
  std::vector<float> edges{x};
  for (float width : widths) edges.push_back(x += width);
  return edges;
}

}  // namespace engine
