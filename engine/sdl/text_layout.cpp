/*
 * Turns styled runs into placed glyphs in three passes. Decode flattens the runs into one list of
 * characters that carry their own font and colour, so a word may span several runs. Arranger then
 * breaks the list into lines, with coordinates relative to the line's start and baseline. Arrange
 * finally shifts the glyphs to their place in the box, since alignment needs the finished widths
 * and heights.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <string_view>

namespace engine::sdl {

namespace {

struct StyledChar {
  char32_t CodePoint;
  FontFace Face;
  Rgba Colour;
};

constexpr char32_t Replacement = 0xFFFD;

// UTF-8 to code points; a malformed sequence becomes one replacement character and reading goes on.
void Decode(const TextRun& run, std::vector<StyledChar>& out) {
  std::string_view text = run.Text;
  FontFace face = FontFace::Of(run);
  Rgba colour = ToRgba(run.Colour);
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one. For
    // "é", bytes C3 A9, the length is 2 and the bits 3 and 0x29 join to 0xE9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (valid && (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) valid = false;
    out.push_back({valid ? codePoint : Replacement, face, colour});
    // After a bad sequence one byte is skipped, so a good character behind it survives: C3 41
    // gives a replacement and then "A".
    i += valid ? length : 1;
  }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// French sets a space before "!", "?", ":", ";" and "»" and after "«"; a line never breaks at such a space, typed
// plain or as a no-break space (those are no spaces here, so they never break).
bool OpensGlued(char32_t c) { return c == U'«'; }
bool ClosesGlued(char32_t c) { return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'»'; }

// The end of the word that starts at begin: up to a line break or a space, or on through spaces that tie it to
// the next piece.
size_t WordEnd(const std::vector<StyledChar>& chars, size_t begin) {
  // begin must be at a character that is neither a space nor a line break, which keeps chars[end -
  // 1] inside the word. "Oui ! Non" from 0 gives 5: the space before "!" is taken in, the one
  // after it ends the word.
  size_t end = begin;
  while (true) {
    while (end < chars.size() && chars[end].CodePoint != U'\n' && !IsSpace(chars[end].CodePoint)) ++end;
    size_t next = end;
    while (next < chars.size() && IsSpace(chars[next].CodePoint)) ++next;
    const bool tied = next > end && next < chars.size() && chars[next].CodePoint != U'\n' &&
                      (ClosesGlued(chars[next].CodePoint) || OpensGlued(chars[end - 1].CodePoint));
    if (!tied) return end;
    end = next;
  }
}

struct Line {
  std::vector<PlacedGlyph> Glyphs;  // X from the line's start, Y from the line's baseline (font top offset)
  float Width = 0;                  // up to the last ink, without trailing spaces
  float Ascent = 0;
  float Height = 0;
};

// Builds the lines from left to right with Pen as the current position. An object serves for one
// Run, which moves its lines out.
class Arranger {
 public:
  Arranger(float boxWidth, bool wrap, GlyphCache& glyphs) : BoxWidth(boxWidth), Wrap(wrap), Glyphs(glyphs) {}

  bool CutWord = false;

  std::vector<Line> Run(const std::vector<StyledChar>& chars) {
    size_t i = 0;
    while (i < chars.size()) {
      const StyledChar& c = chars[i];
      if (c.CodePoint == U'\n') {
        Touch(c.Face);
        EndLine();
        ++i;
      } else if (IsSpace(c.CodePoint)) {
        Pending.push_back(c);
        ++i;
      } else {
        size_t end = WordEnd(chars, i);
        PlaceWord(chars, i, end);
        i = end;
      }
    }
    Lines.push_back(std::move(Current));
    return std::move(Lines);
  }

 private:
  float Kerning(const StyledChar& c, const StyledChar* previous) {
    bool sameFont = previous != nullptr && previous->Face == c.Face;
    return sameFont ? Glyphs.Kerning(previous->CodePoint, c.CodePoint, c.Face) : 0;
  }

  float Advance(const StyledChar& c, const StyledChar* previous) {
    return Kerning(c, previous) + Glyphs.Get(c.CodePoint, c.Face).Advance;
  }

  float Measure(const std::vector<StyledChar>& chars, size_t begin, size_t end) {
    float width = 0;
    for (size_t k = begin; k < end; ++k) width += Advance(chars[k], k > begin ? &chars[k - 1] : nullptr);
    return width;
  }

  void PlaceWord(const std::vector<StyledChar>& chars, size_t begin, size_t end) {
    float spaces = 0;
    for (size_t k = 0; k < Pending.size(); ++k) spaces += Advance(Pending[k], k > 0 ? &Pending[k - 1] : nullptr);
    float word = Measure(chars, begin, end);
    // A line without glyphs is not ended here, or a too-wide first word would leave an empty line
    // above it. With a box of 100, Pen at 60, a space of 5 and a word of 40, 105 does not fit: the
    // space is dropped and the word starts the next line.
    if (Wrap && !Current.Glyphs.empty() && Pen + spaces + word > BoxWidth) {
      Pending.clear();
      EndLine();
    }
    for (const StyledChar& space : Pending) Place(space, nullptr);
    Pending.clear();
    bool cutBetweenLetters = Wrap && word > BoxWidth;
    CutWord = CutWord || cutBetweenLetters;
    for (size_t k = begin; k < end; ++k) {
      const StyledChar* previous = k > begin ? &chars[k - 1] : nullptr;
      // Pen > 0 lets a letter onto a fresh line even when the box is narrower than the letter.
      // Letters of 30 in a box of 100 go three to a line.
      if (cutBetweenLetters && Pen > 0 && Pen + Advance(chars[k], previous) > BoxWidth) {
        EndLine();
        previous = nullptr;
      }
      Place(chars[k], previous);
    }
  }

  void Place(const StyledChar& c, const StyledChar* previous) {
    Pen += Kerning(c, previous);
    FontMetrics metrics = Touch(c.Face);
    Current.Glyphs.push_back({c.CodePoint, c.Face, c.Colour, Pen, -metrics.Ascent});
    Pen += Glyphs.Get(c.CodePoint, c.Face).Advance;
    if (!IsSpace(c.CodePoint)) Current.Width = Pen;
  }

  // Makes the line at least as tall as the face's font.
  FontMetrics Touch(FontFace face) {
    FontMetrics metrics = Glyphs.Metrics(face);
    Current.Ascent = std::max(Current.Ascent, metrics.Ascent);
    Current.Height = std::max(Current.Height, metrics.LineHeight);
    return metrics;
  }

  void EndLine() {
    Lines.push_back(std::move(Current));
    // A moved-from Line keeps its old numbers, so it is replaced to start the next line with zero
    // height.
    Current = Line{};
    Pen = 0;
  }

  float BoxWidth;
  bool Wrap;
  GlyphCache& Glyphs;
  std::vector<Line> Lines;
  Line Current;
  std::vector<StyledChar> Pending;  // spaces met since the last word, placed only if a word follows on the line
  float Pen = 0;
};

}  // namespace

TextLayout TextLayout::Arrange(std::span<const TextRun> runs, const SDL_FRect& box, TextAlignment alignment, bool wrap,
                               GlyphCache& glyphs) {
  std::vector<StyledChar> chars;
  for (const TextRun& run : runs) Decode(run, chars);
  Arranger arranger(box.w, wrap, glyphs);
  std::vector<Line> lines = arranger.Run(chars);
  // Empty text, or text of spaces alone, has a line but no glyphs, so it takes its height from the
  // first run's font. Without runs there is no font to ask and the height stays 0.
  if (!runs.empty() && lines.size() == 1 && lines.front().Glyphs.empty()) {
    FontMetrics metrics = glyphs.Metrics(FontFace::Of(runs.front()));
    lines.front().Ascent = metrics.Ascent;
    lines.front().Height = metrics.LineHeight;
  }

  TextLayout layout;
  layout.CutWord = arranger.CutWord;
  layout.LineCount = static_cast<int>(lines.size());
  for (const Line& line : lines) {
    layout.Height += line.Height;
    layout.Width = std::max(layout.Width, line.Width);
  }
  float top = box.y;
  // Text taller than the box gives a negative offset: 140 in 100 starts 20 above it and overflows
  // equally at both ends.
  if (alignment.Vertical == VerticalAlignment::Middle) top += (box.h - layout.Height) / 2;
  if (alignment.Vertical == VerticalAlignment::Bottom) top += box.h - layout.Height;
  for (const Line& line : lines) {
    float left = box.x;
    if (alignment.Horizontal == HorizontalAlignment::Center) left += (box.w - line.Width) / 2;
    if (alignment.Horizontal == HorizontalAlignment::Right) left += box.w - line.Width;
    // Line.Ascent is the largest on the line: with ascents 30 and 12, the smaller font's glyphs
    // start 18 below the line's top and share the baseline.
    float baseline = top + line.Ascent;
    for (PlacedGlyph glyph : line.Glyphs) {
      glyph.X += left;
      glyph.Y += baseline;
      layout.Glyphs.push_back(glyph);
    }
    top += line.Height;
  }
  return layout;
}

}  // namespace engine::sdl
