// The player's text size as drawn: a text grows to the chosen size where its box leaves room, to the largest
// size that fits where it leaves less, and stays at its own size where nothing larger fits.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/text_scale.h"
#include "tests/game/support/temp_folder.h"
#include "tests/engine/sdl/drawing_fixture.h"

namespace engine::sdl::testing {
namespace {

using GrownTextTest = DrawingTest;

// Serves as the yardstick in the tests below: they compare a layout's height with the height of
// one line at a known size to tell which size was drawn.
float LineHeightAt(GlyphCache& glyphs, int size) {
  FontFace face;
  face.Size = size;
  return glyphs.Metrics(face).LineHeight;
}

// The chosen size is read from the height of the drawn line. At 28 px a growth of 1.5 asks for 42
// px. In the second case the box is 6 px higher than the text's own line, so the line must gain at
// least 1 px but not reach full growth. In the fourth the box is 4 px too low, and the text still
// keeps its own size.
TEST_F(GrownTextTest, GrowsAsFarAsTheBoxLeavesRoomAndNeverBelowItsOwnSize) {
  const std::vector<TextRun> runs = {TextRun{"Essence de feu"}};  // 28 px
  const float own = LineHeightAt(*Glyphs, 28);
  const float atOneAndAHalf = LineHeightAt(*Glyphs, 42);
  // Measured in a box 1000 wide, so that the text stays on one line and the result is its natural
  // width.
  const float ownWidth = Paint->DrawText(runs, {0, 0, 1000, 200}, {}, true).Width;
  const float sides = 2 * Painter::GrowMargin;
  struct Case {
    const char* Situation;
    SDL_FRect Box;
    float Grow;
    float MinHeight, MaxHeight;
  } cases[] = {
      {"room for the whole 150 %", {0, 0, 600, 200}, 1.5f, atOneAndAHalf - 0.5f, atOneAndAHalf + 0.5f},
      {"room for a little more than its own size", {0, 0, 600, own + 6}, 1.5f, own + 1, own + 6.5f},
      {"wide enough for its own size and the side margins only", {0, 0, ownWidth + sides + 1, own + 10}, 1.5f, own - 0.5f,
       own + 0.5f},
      {"no room at all", {0, 0, 600, own - 4}, 1.5f, own - 0.5f, own + 0.5f},
      {"the normal size asked", {0, 0, 600, 200}, 1, own - 0.5f, own + 0.5f},
  };
  for (const Case& c : cases) {
    TextLayout layout = Paint->DrawGrownText(runs, c.Box, {}, true, c.Grow);
    EXPECT_GE(layout.Height, c.MinHeight) << c.Situation;
    EXPECT_LE(layout.Height, c.MaxHeight) << c.Situation;
  }
}

TEST_F(GrownTextTest, TextsOfOneSizeGroupGrowToTheSizeAllOfThemFit) {
  const std::vector<TextRun> wide = {TextRun{"Equip"}};
  const std::vector<TextRun> tight = {TextRun{"Sell (30 crowns)"}};
  const float own = LineHeightAt(*Glyphs, 28);
  const SDL_FRect roomy{0, 0, 600, 200};
  // Wide enough for the text's own size, both margins and 4 px more; the width is meant to stop
  // the growth, not the height.
  const SDL_FRect narrow{0, 0, Paint->DrawText(tight, {0, 0, 1000, 200}, {}, true).Width + 2 * Painter::GrowMargin + 4,
                         own + 40};
  RenderList frame;
  frame.Commands.push_back(TextCommand{wide, roomy, {}, false, 1.5f, "buttons"});
  frame.Commands.push_back(TextCommand{tight, narrow, {}, false, 1.5f, "buttons"});
  frame.Commands.push_back(TextCommand{wide, roomy, {}, false, 1.5f, ""});
  const float alone = Paint->GrownFactor(tight, narrow, {}, false, 1.5f);
  ASSERT_LT(alone, 1.5f) << "the narrow box leaves less room than the player's size";
  EXPECT_EQ(Paint->GrownFactor(wide, roomy, {}, false, 1.5f), 1.5f);
  // A group takes the smallest factor among its texts: the roomy one could grow by 1.5, the tight
  // one by less, so both get the tight one's. The third command has no group name and therefore no
  // entry in the map.
  const std::map<std::string, float> growths = Paint->GroupGrowths(frame);
  EXPECT_EQ(growths, (std::map<std::string, float>{{"buttons", alone}})) << "a text without a group grows alone";
}

TEST_F(GrownTextTest, ALargerSizeThatWouldCutAWordIsNotTaken) {
  const std::vector<TextRun> runs = {TextRun{"Enchantement"}};
  const float width = Paint->DrawText(runs, {0, 0, 1000, 100}, {}, true).Width;
  // With a height of 500 the width is the only limit. A larger size would fit the box only by
  // breaking the word over two lines.
  TextLayout layout = Paint->DrawGrownText(runs, {0, 0, width + 2 + 2 * Painter::GrowMargin, 500}, {}, true, 1.5f);
  EXPECT_FALSE(layout.CutWord);
  EXPECT_EQ(layout.LineCount, 1) << "the word stays whole at its own size rather than broken at a larger one";
}

// Too little height leaves a text at its own size, but too little width for a word makes it
// smaller, even when no growth is asked for. The box has 85 % of the word's width, so the factor
// has to drop below 1.
TEST_F(GrownTextTest, AWordWiderThanItsBoxIsDrawnSmallerAndWhole) {
  const std::vector<TextRun> runs = {TextRun{"Lightning"}};
  const float width = Paint->DrawText(runs, {0, 0, 1000, 100}, {}, true).Width;
  const SDL_FRect box{0, 0, width * 0.85f, 100};
  ASSERT_TRUE(Paint->DrawText(runs, box, {}, true).CutWord) << "at its own size the word does not fit";
  for (float grow : {1.0f, 1.5f}) {
    SCOPED_TRACE(grow);
    const TextLayout layout = Paint->DrawGrownText(runs, box, {}, true, grow);
    EXPECT_FALSE(layout.CutWord);
    EXPECT_EQ(layout.LineCount, 1);
    EXPECT_LE(layout.Width, box.w);
  }
}

// With wrapping off there is no second line to move to, so the size has to give way: at a share of
// 0.7 the line is drawn at about 0.7 of its width, whatever growth was asked for.
TEST_F(GrownTextTest, ALineThatMayNotWrapIsDrawnSmallerInsideABoxNarrowerThanIt) {
  const std::vector<TextRun> runs = {TextRun{"1:05:30"}};  // a timer under a map plot
  const float width = Paint->DrawText(runs, {0, 0, 1000, 100}, {}, false).Width;
  for (float share : {0.9f, 0.7f}) {
    const SDL_FRect box{0, 0, width * share, 100};
    for (float grow : {1.0f, 1.5f}) {
      SCOPED_TRACE(::testing::Message() << share << " of its width, grown by " << grow);
      const TextLayout layout = Paint->DrawGrownText(runs, box, {}, false, grow);
      EXPECT_EQ(layout.LineCount, 1);
      EXPECT_LE(layout.Width, box.w + 0.5f);
    }
  }
  const SDL_FRect roomy{0, 0, width + 1, 100};
  // One spare pixel, with no side margins added, is enough to keep the factor at exactly 1.
  EXPECT_EQ(Paint->GrownFactor(runs, roomy, {}, false, 1.0f), 1.0f) << "a line that fits keeps its own size";
}

TEST_F(GrownTextTest, AFieldsCharacterEdgesAreWhereItsGlyphsAreDrawnAtThePlayersTextSize) {
  tierlands::testing::TempFolder folder;
  Settings settings = Settings::Open(folder.Path());
  // CharacterEdges is given no growth factor and has to take it from the followed settings, while
  // DrawGrownText gets the same factor passed in.
  TextScale::Follow(&settings);
  const TextRun style{"Wim é"};
  const SDL_FRect rect{100, 0, 600, 80};
  const ScreenRect box{100, 0, 600, 80};
  float widthAtOwnSize = 0;
  // The order matters: the pass at 100 stores the width that the pass at 150 is compared with.
  for (int percent : {100, 150}) {
    SCOPED_TRACE(percent);
    ASSERT_TRUE(TextScale::Choose(settings, percent));
    const std::vector<float> edges = Paint->CharacterEdges(style, box, {});
    const TextLayout drawn = Paint->DrawGrownText(std::vector<TextRun>{style}, rect, {}, false, TextScale::Factor());
    // The accented letter takes two bytes in UTF-8 but counts as one character, so edges go by
    // characters, not bytes.
    ASSERT_EQ(edges.size(), 6u) << "one boundary more than the five characters";
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(edges[i], drawn.Glyphs[i].X) << "before character " << i;
    EXPECT_NEAR(edges.back() - edges.front(), drawn.Width, 0.5f);
    EXPECT_TRUE(std::ranges::is_sorted(edges));
    if (percent == 100) {
      widthAtOwnSize = edges.back() - edges.front();
    } else {
      EXPECT_GT(edges.back() - edges.front(), widthAtOwnSize * 1.4f) << "grown with the text";
    }
  }
  // The loop has left the size at 150 %, so centring is checked on the grown text. The box spans
  // 100 to 700, so the gaps compared are the first edge minus 100 and 700 minus the last edge.
  const std::vector<float> centred =
      Paint->CharacterEdges(style, box, {HorizontalAlignment::Center, VerticalAlignment::Middle});
  EXPECT_NEAR(centred.front() - box.X, box.X + box.Width - centred.back(), 1) << "as much room on either side";
  EXPECT_EQ(Paint->CharacterEdges(TextRun{""}, box, {}), std::vector<float>{box.X}) << "an empty field's caret";
  // The settings are local to the test, so TextScale must let go of them before they are
  // destroyed.
  TextScale::Follow(nullptr);
}

TEST(TextScale, FollowsTheStoredChoiceAndRefusesOthers) {
  tierlands::testing::TempFolder folder;
  Settings settings = Settings::Open(folder.Path());
  // Holds as long as no settings are followed, which is why tests that follow some end with
  // Follow(nullptr).
  EXPECT_EQ(TextScale::Percent(), 100) << "before start-up";
  TextScale::Follow(&settings);
  EXPECT_EQ(TextScale::Percent(), 100) << "nothing chosen yet";
  // Ends on 100, so the refused 200 below must leave 100 in force.
  for (int percent : {125, 150, 100}) {
    EXPECT_TRUE(TextScale::Choose(settings, percent));
    EXPECT_EQ(TextScale::Percent(), percent);
  }
  EXPECT_FALSE(TextScale::Choose(settings, 200));
  EXPECT_EQ(TextScale::Percent(), 100);
  // Written past Choose, which would refuse it; reading a value that is not on offer gives 100.
  settings.SetInt(TextScale::SettingKey, 175);  // a damaged setting
  EXPECT_EQ(TextScale::Percent(), 100);
  EXPECT_TRUE(TextScale::Choose(settings, 150));
  // Opens the folder a second time, so the value comes from what was stored and not from the first
  // object's memory.
  EXPECT_EQ(Settings::Open(folder.Path()).GetInt(TextScale::SettingKey), 150) << "stored";
  TextScale::Follow(nullptr);
}

}  // namespace
}  // namespace engine::sdl::testing
