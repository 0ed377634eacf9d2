/*
 * Checks how runs of text become placed glyphs: where lines break, where a line sits in its rect,
 * how font sizes share a baseline, how bytes decode to code points and which colour the ink has.
 * Apart from the last test, each test calls TextLayout::Arrange and reads the returned glyphs,
 * line count or size, without painting. Expected heights, advances and baselines are asked of the
 * same Glyphs that the layout used, so they follow the font, while the wrap widths are fixed pixel
 * numbers that rely on the letter widths. The last test draws through Paint and reads the pixels
 * back from Target.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>

#include "tests/engine/sdl/drawing_fixture.h"

namespace engine::sdl::testing {
namespace {

using TextLayoutTest = DrawingTest;

constexpr Color OpaqueRed{1, 0, 0, 1};
constexpr Rgba OpaqueBlack{0, 0, 0, 255};

// Sets the text alone, so colour and face keep their defaults; the tests measure such a run with
// the default face, written {}.
std::vector<TextRun> Plain(const std::string& text) { return {TextRun{text}}; }

// The lines of a layout as text, for readable expectations.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  // Far above any glyph, so the first one opens a line; without that, lines.back() below would be
  // called on an empty vector.
  float lastY = -1e9f;
  for (const PlacedGlyph& glyph : layout.Glyphs) {
    // Relies on glyphs coming in reading order, with the tops of one line within a pixel of each
    // other. Use it for lines of one font size: on a shared baseline a smaller glyph's box starts
    // lower and would be taken for a new line.
    if (glyph.Y > lastY + 1) lines.emplace_back();
    lastY = std::max(lastY, glyph.Y);
    lines.back() += static_cast<char>(glyph.CodePoint < 128 ? glyph.CodePoint : '?');
  }
  return lines;
}

TEST_F(TextLayoutTest, BreaksLinesAtNewlinesAndWrapsAtSpaces) {
  struct Case {
    const char* Text;
    float Width;
    bool Wrap;
    std::vector<std::string> Expected;
    // Kept apart from Expected because Lines cannot see a line without glyphs: "Tier\n\nType"
    // gives two texts but three lines.
    int ExpectedLineCount;
  };
  // At 28 px a letter is about 15 px wide: "Harvest wood" is about 170 px.
  const Case cases[] = {
      {"Harvest wood", 600, true, {"Harvest wood"}, 1},
      {"Harvest wood", 120, true, {"Harvest", "wood"}, 2},
      {"Harvest wood", 120, false, {"Harvest wood"}, 1},
      {"Tier\nType", 600, true, {"Tier", "Type"}, 2},
      {"Tier\n\nType", 600, false, {"Tier", "Type"}, 3},  // the empty line has no glyph but takes its height
      {"a   b", 30, true, {"a", "b"}, 2},                 // spaces where the line breaks are dropped
      // A space before "!", "?", ":", ";" or "»" and after "«" never breaks, typed plain or no-break.
      {"Go on now !", 150, true, {"Go on", "now !"}, 2},
      {"Go on now\u00A0?", 150, true, {"Go on", "now??"}, 2},
      {"Go on now : yes", 150, true, {"Go on", "now : yes"}, 2},
      {"Go on \u00AB now", 110, true, {"Go on", "? now"}, 2},
      {"Oui ; non", 600, true, {"Oui ; non"}, 1},
  };
  for (const Case& c : cases) {
    TextLayout layout = TextLayout::Arrange(Plain(c.Text), {0, 0, c.Width, 500}, {}, c.Wrap, *Glyphs);
    EXPECT_EQ(Lines(layout), c.Expected) << c.Text << " in " << c.Width;
    EXPECT_EQ(layout.LineCount, c.ExpectedLineCount) << c.Text;
    // The half pixel is the tolerance for the whole block, not for each line, so an error in the
    // line height adds up in the three-line case.
    EXPECT_NEAR(layout.Height, c.ExpectedLineCount * Glyphs->Metrics({}).LineHeight, 0.5f) << c.Text;
  }
}

TEST_F(TextLayoutTest, WordWiderThanTheRectIsCutBetweenLetters) {
  // 19 letters at about 15 px make about 285 px, so a width of 100 needs at least three lines.
  TextLayout layout = TextLayout::Arrange(Plain("Unbreakablewordhere"), {0, 0, 100, 500}, {}, true, *Glyphs);
  std::vector<std::string> lines = Lines(layout);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, "Unbreakablewordhere") << "no letter lost or doubled";
  for (const PlacedGlyph& glyph : layout.Glyphs) {
    // The right edge is the pen position plus the advance, not the edge of the ink; half a pixel
    // is left for rounding.
    EXPECT_LE(glyph.X + Glyphs->Get(glyph.CodePoint, {}).Advance, 100.5f) << char(glyph.CodePoint);
  }
}

TEST_F(TextLayoutTest, AlignsEachLineInItsRect) {
  const SDL_FRect box{100, 200, 400, 300};
  struct Case {
    TextAlignment Alignment;
    float ExpectedLeft;  // of the short line, relative to the long line's width
    float ExpectedTop;
  };
  // Measures the text first, because the centred and right-aligned positions depend on its size.
  // The box ends at 100 + 400 = 500 across and 200 + 300 = 500 down, so a text 90 wide would start
  // at 255 when centred and at 410 when set right.
  TextLayout probe = TextLayout::Arrange(Plain("Crowns"), box, {}, false, *Glyphs);
  const float width = probe.Width;
  const float height = probe.Height;
  const Case cases[] = {
      {{HorizontalAlignment::Left, VerticalAlignment::Top}, 100, 200},
      {{HorizontalAlignment::Center, VerticalAlignment::Middle}, 100 + (400 - width) / 2, 200 + (300 - height) / 2},
      {{HorizontalAlignment::Right, VerticalAlignment::Bottom}, 500 - width, 500 - height},
  };
  for (const Case& c : cases) {
    TextLayout layout = TextLayout::Arrange(Plain("Crowns"), box, c.Alignment, false, *Glyphs);
    ASSERT_FALSE(layout.Glyphs.empty());
    EXPECT_NEAR(layout.Glyphs.front().X, c.ExpectedLeft, 0.5f);
    // The glyph box's top sits at the line's top for a line of one size.
    EXPECT_NEAR(layout.Glyphs.front().Y, c.ExpectedTop, 0.5f);
  }
}

TEST_F(TextLayoutTest, SizesOnOneLineShareTheirBaseline) {
  std::vector<TextRun> runs = {{"Power ", White, false, false, 28}, {"120", White, true, false, 40}};
  TextLayout layout = TextLayout::Arrange(runs, {0, 0, 700, 200}, {}, false, *Glyphs);
  ASSERT_EQ(layout.LineCount, 1);
  const PlacedGlyph& small = layout.Glyphs.front();
  const PlacedGlyph& large = layout.Glyphs.back();
  // A glyph's Y is the top of its box, so adding the ascent of its own face gives the baseline.
  // The default face {} serves for the first run, which is plain and 28 high.
  float smallBaseline = small.Y + Glyphs->Metrics({}).Ascent;
  float largeBaseline = large.Y + Glyphs->Metrics({true, false, 40}).Ascent;
  EXPECT_NEAR(smallBaseline, largeBaseline, 0.5f);
  EXPECT_NEAR(layout.Height, Glyphs->Metrics({true, false, 40}).LineHeight, 0.5f)
      << "the line is as tall as its tallest font";
  // Both faces are 28 high, so only the weight can make the difference.
  EXPECT_GT(Glyphs->Get(U'W', {true, false, 28}).Advance, Glyphs->Get(U'W', {}).Advance) << "bold is wider";
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesOneReplacementEachAndAccentsKeepTheirLetters) {
  // The byte 0xFF never occurs in valid UTF-8. A hex escape takes in all hex digits that follow
  // it, so take care when editing this text: a letter from a to f straight after an escape would
  // become part of it.
  std::vector<TextRun> runs = {{"D\xC3\xA9p\xC3\xB4t \xFF!"}};  // "Dépôt", a stray byte, "!"
  TextLayout layout = TextLayout::Arrange(runs, {0, 0, 700, 100}, {}, false, *Glyphs);
  std::vector<char32_t> codePoints;
  for (const PlacedGlyph& glyph : layout.Glyphs) codePoints.push_back(glyph.CodePoint);
  // Ten bytes give eight code points: each accented letter joins two bytes, and the stray byte
  // becomes U+FFFD without taking the "!" with it.
  EXPECT_EQ(codePoints, (std::vector<char32_t>{U'D', U'é', U'p', U'ô', U't', U' ', 0xFFFD, U'!'}));
  EXPECT_NE(Glyphs->Get(U'é', {}).Texture, nullptr) << "the font draws accented letters";
}

TEST_F(TextLayoutTest, RedWordIsRedWhereItStands) {
  std::vector<TextRun> runs = {
      {"You gain ", White, false, false, 40}, {"ten", OpaqueRed, true, false, 40}, {" crowns", White, false, false, 40}};
  // On black, the background counts as neither red nor white in the scan below.
  Paint->BeginFrame(OpaqueBlack);
  // The returned layout is the one that was drawn, so its glyph positions tell where to look for
  // the ink.
  TextLayout layout = Paint->DrawText(runs, {40, 300, 640, 200}, {HorizontalAlignment::Center}, true);
  // Count red and white ink inside each glyph's box.
  for (const PlacedGlyph& glyph : layout.Glyphs) {
    // A space has no ink and would fail the minimum count.
    if (glyph.CodePoint == U' ') continue;
    const Glyph& drawn = Glyphs->Get(glyph.CodePoint, glyph.Face);
    int red = 0, white = 0;
    for (int y = int(glyph.Y); y < int(glyph.Y + drawn.Height); ++y) {
      for (int x = int(glyph.X); x < int(glyph.X + drawn.Advance); ++x) {
        Rgba c = Target->PixelAt(x, y);
        // The thresholds leave out the blended edges of letters: a half-covered white pixel is
        // grey and counts for neither colour.
        if (c.R > 200 && c.G < 40 && c.B < 40) ++red;
        if (c.R > 200 && c.G > 200 && c.B > 200) ++white;
      }
    }
    bool isRed = glyph.Colour == ToRgba(OpaqueRed);
    EXPECT_GT(isRed ? red : white, 10) << "glyph " << char(glyph.CodePoint) << " lacks its own colour";
    // Not one pixel of the other colour is allowed, so ink that reaches over from a neighbour of
    // another colour fails here too.
    EXPECT_EQ(isRed ? white : red, 0) << "glyph " << char(glyph.CodePoint) << " has the other colour";
  }
}

}  // namespace
}  // namespace engine::sdl::testing
