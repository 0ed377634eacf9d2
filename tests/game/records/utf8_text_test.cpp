/*
 * Checks UTF-8 validation and repair against one table of inputs. Each row pairs a text with its
 * expected repair, and the parameterized test takes the expected validity from whether the two are
 * equal. The repaired text is then validated again, so the replacement itself has to be valid
 * UTF-8.
 */
#include "game/records/utf8_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game {
namespace {

struct Utf8Case {
  const char* Name;
  std::string Text;
  std::string Repaired;  // equal to Text when Text is valid
};

// Failures name the case, not the bytes of the parameter.
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.Name; }

class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, ValidTextIsKeptAndEachBadByteReplaced) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(IsValidUtf8(c.Text), c.Text == c.Repaired);
  EXPECT_EQ(WithInvalidUtf8Replaced(c.Text), c.Repaired);
  EXPECT_TRUE(IsValidUtf8(WithInvalidUtf8Replaced(c.Text)));
}

// U+FFFD in UTF-8, one for each bad byte and not for each broken sequence: the two bytes left of a
// cut character give two, the three bytes of a surrogate give three.
const std::string Replacement = "\xEF\xBF\xBD";

// The text with a NUL passes its length of 3, because a std::string built from the bare literal
// would end at the NUL and hold only "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Text,
    ::testing::Values(Utf8Case{"Empty", "", ""}, Utf8Case{"AsciiWithNul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      Utf8Case{"TwoThreeAndFourBytes", "é€\xF0\x9F\x98\x80", "é€\xF0\x9F\x98\x80"},
                      Utf8Case{"LoneContinuation", "a\x80z", "a" + Replacement + "z"},
                      Utf8Case{"CutAtTheEnd", "ab\xE2\x82", "ab" + Replacement + Replacement},
                      Utf8Case{"LeadFollowedByAscii", "\xC3(", Replacement + "("},
                      Utf8Case{"Overlong", "\xC0\xAF", Replacement + Replacement},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", Replacement + Replacement + Replacement},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", Replacement + Replacement + Replacement + Replacement},
                      Utf8Case{"InvalidByte", "\xFF", Replacement},
                      // ASCII is passed over eight bytes at a time: faults on either side of a word's end.
                      Utf8Case{"BadByteEndingAWord", "1234567\xFF", "1234567" + Replacement},
                      Utf8Case{"BadByteAfterAWord", "12345678\xFF", "12345678" + Replacement},
                      Utf8Case{"SequenceAcrossWords", "1234567\xC3\xA9 then more words\xE2\x82",
                               "1234567\xC3\xA9 then more words" + Replacement + Replacement},
                      Utf8Case{"BadByteAfterLongAscii", std::string(100, 'a') + "\xC0",
                               std::string(100, 'a') + Replacement}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.Name; });

}  // namespace
}  // namespace game
