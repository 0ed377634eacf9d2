/*
 * Tables of inputs and expected results for the text rules of the routes: which player names are
 * accepted, how names are folded to compare without letter case, how one URL path segment is
 * percent-decoded, and which device ids pass. The functions are called directly, with no server or
 * storage, and the cases sit on both sides of each limit.
 */
#include "server/routes/player_name.h"

#include <gtest/gtest.h>

#include "server/routes/path_segment.h"

namespace server {
namespace {

TEST(PlayerName, WellFormedNames) {
  struct Case {
    const char* Name;
    bool Expected;
  };
  const Case cases[] = {
      {"Bob", true},
      {"Bo", false},                        // 2 characters
      {"ABCDEFGHIJKLMNOP", true},           // 16
      {"ABCDEFGHIJKLMNOPQ", false},         // 17
      {"Zoé", true},                        // 3 characters in 4 bytes
      {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", true},           // 16 characters in 32 bytes: length counts characters
      {"Иван Петров", true},                // another script, with a space
      {"東京の猫", true},
      {"x_y-z 9", true},
      {"bad/name", false},
      {"bad?name", false},
      {"tab\tname", false},
      {"emoji😀x", false},
      {"", false},
      {"ab\xC3", false},                    // cut UTF-8 sequence
      {"ab\xC0\xAF", false},                // overlong encoding of '/'
      {"ab\xED\xA0\x80", false},            // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedName(c.Name), c.Expected) << c.Name;
}

TEST(PlayerName, FoldingIgnoresLetterCaseInEveryScript) {
  EXPECT_EQ(FoldName("BoB"), "bob");
  EXPECT_EQ(FoldName("ÉLOÏSE"), FoldName("éloïse"));
  EXPECT_EQ(FoldName("ИВАН"), "иван");
  // Only case is folded; an accent still makes a different name.
  EXPECT_NE(FoldName("Zoe"), FoldName("Zoé"));
  // The literal is split because B is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  EXPECT_EQ(FoldName("a\xFF" "B"), "a\xFF" "b") << "bytes that are not UTF-8 are kept";
}

TEST(PathSegment, PercentDecoding) {
  struct Case {
    const char* Segment;
    std::optional<std::string> Expected;
  };
  // A '+' stays a plus, as it stands for a space only in form data. A broken escape or a NUL
  // refuses the whole segment.
  const Case cases[] = {
      {"Jo%C3%A9l", "Joél"},
      {"a%2Fb%3Fc", "a/b?c"},  // an escaped '/' or '?' stays inside the one segment
      {"a+b", "a+b"},
      {"%20lead", " lead"},
      {"%e2%98%83", "☃"},
      {"bad%G1", std::nullopt},
      {"cut%4", std::nullopt},
      {"lone%", std::nullopt},
      {"nul%00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecodeSegment(c.Segment), c.Expected) << c.Segment;
}

// Accepts 8 to 128 ASCII letters, digits, '-' or '_'. The check decodes nothing, so '%' itself is
// refused.
TEST(PathSegment, DeviceIds) {
  EXPECT_TRUE(IsValidDeviceId("abcd1234"));
  EXPECT_TRUE(IsValidDeviceId(std::string(128, 'A')));
  EXPECT_TRUE(IsValidDeviceId("A-b_C-d_0123"));
  EXPECT_FALSE(IsValidDeviceId("abc1234"));  // 7
  EXPECT_FALSE(IsValidDeviceId(std::string(129, 'A')));
  EXPECT_FALSE(IsValidDeviceId("abcd.1234"));
  EXPECT_FALSE(IsValidDeviceId("abcd%201234"));
  EXPECT_FALSE(IsValidDeviceId("abcd 1234"));
  EXPECT_FALSE(IsValidDeviceId("abcdé1234"));
}

}  // namespace
}  // namespace server
