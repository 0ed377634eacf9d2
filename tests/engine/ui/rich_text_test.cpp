/*
 * Checks how marked-up text becomes runs of one style each, how the tags are dropped or escaped,
 * and how colours are read and written. Parse starts from a base style, and each tag changes one
 * property of it until its closing tag. Text uses the same parsing with its own size and colour as
 * the base.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace engine {
namespace {

const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
// 0x80 is 128, so the alpha is 128 / 255 and not 0.5; the runs are compared for exact equality.
const Color HalfBlue{0, 0, 1, 128 / 255.0f};
const Color Base = White;

// The defaults equal the base style the tests pass to Parse, so a case names only what its tags
// change.
TextRun Styled(const char* text, Color colour = Base, bool bold = false, int size = 28) {
  return {text, colour, bold, false, size};
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
  // A closing tag returns to the style around it: after the size tag ends inside the bold one, "b"
  // is still bold at size 28. A rejected tag joins the text next to it in a single run. The name
  // green means 128 of 255, unlike the full Green of #00FF00.
  struct Case {
    const char* Source;
    std::vector<TextRun> Runs;
  } cases[] = {
      {"plain", {Styled("plain")}},
      {"", {}},
      {"<color=#00FF00FF>+1</color> Wood", {Styled("+1", Green), Styled(" Wood")}},
      {"<color=#FF0000>no</color>", {Styled("no", Red)}},
      {"<color=red>bad</color> <color=green>good</color>", {Styled("bad", Red), Styled(" "), Styled("good", Color{0, 128 / 255.0f, 0, 1})}},
      {"<b>T2</b> tool", {Styled("T2", Base, true), Styled(" tool")}},
      {"<size=30>big</size>", {Styled("big", Base, false, 30)}},
      {"<color=#0000FF80><b>x</b>y</color>", {Styled("x", HalfBlue, true), Styled("y", HalfBlue)}},
      {"<b><size=40>a</size>b</b>c", {Styled("a", Base, true, 40), Styled("b", Base, true), Styled("c")}},
      // What is not a tag we take stays on screen as written.
      {"a < b > c", {Styled("a < b > c")}},
      {"<color=#GG0000>x</color>", {Styled("<color=#GG0000>x</color>")}},
      {"<size=0>x", {Styled("<size=0>x")}},
      {"<u>x</u>", {Styled("<u>x</u>")}},
      {"x</b>", {Styled("x</b>")}},
      {"<b>x</color></b>", {Styled("x</color>", Base, true)}},
      {"<b>open to the end", {Styled("open to the end", Base, true)}},
      {"1 < 2 <b>bold</b>", {Styled("1 < 2 "), Styled("bold", Base, true)}},
      {"trailing <", {Styled("trailing <")}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.Source, Styled("")), c.Runs) << c.Source;
}

TEST(RichText, PlainTextDropsTheTags) {
  EXPECT_EQ(RichText::Plain("<color=#00FF00FF>+1</color> <b>Wood</b>"), "+1 Wood");
}

TEST(RichText, EscapedTextShowsAsTypedAmongTags) {
  // Unescaped, "</color>x" would end the red early. The entries with <lt> check that such text,
  // when typed, also comes back unchanged.
  const char* typed[] = {"<b>bold</b>", "</color>x", "a<lt>b", "<", "<<lt>>", "plain"};
  for (const char* text : typed) {
    const std::string shown = "<color=#FF0000>" + RichText::Escape(text) + "</color>";
    // Expects one single red run, so escaping must not split the text either.
    EXPECT_EQ(RichText::Parse(shown, Styled("")), std::vector<TextRun>{Styled(text, Red)}) << text;
  }
}

TEST(RichText, ATextUsesItsOwnStyleAsTheBaseAndFollowsChanges) {
  Text text;
  text.FontSize = 22;
  text.Colour = Red;
  text.SetText("a<b>b</b>");
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{Styled("a", Red, false, 22), Styled("b", Red, true, 22)}));
  text.SetText("c");
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{Styled("c", Red, false, 22)}));
  // The switch is set before SetText, and the runs are read only after it.
  text.SupportRichText = false;
  text.SetText("<b>raw</b>");
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{Styled("<b>raw</b>", Red, false, 22)}));
}

TEST(Color, ParsesHexAndNames) {
  // Six digits mean opaque and eight include the alpha; other lengths fail. Hex digits may be in
  // either case, but names must match exactly, so "Red" is refused.
  struct Case {
    const char* Text;
    std::optional<Color> Expected;
  } cases[] = {
      {"#FF0000FF", Red},       {"#ff0000", Red},   {"red", Red},  {"#00FF0080", Color{0, 1, 0, 128 / 255.0f}},
      {"#FF00", std::nullopt},  {"#FF0000F", std::nullopt}, {"#XX0000", std::nullopt}, {"Red", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::Parse(c.Text), c.Expected) << c.Text;
  // 0.5 * 255 = 127.5 rounds up to 128, written as 80.
  EXPECT_EQ((Color{0, 1, 0, 0.5f}.ToHex()), "#00FF0080");
}

}  // namespace
}  // namespace engine
