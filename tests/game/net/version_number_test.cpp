// Versions compare part by part, as releases are numbered.
#include "game/net/version_number.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Parts compare as numbers, so "1.10" is newer than "1.9" although it sorts earlier as text.
TEST(VersionNumber, ComparesPartByPart) {
  struct Case {
    const char* Older;
    const char* Newer;
  } cases[] = {{"1.9", "1.10"}, {"1.4", "1.5"}, {"1", "1.0.1"}, {"2.0", "10.0"}, {"0.9.9", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Older) + " < " + c.Newer);
    EXPECT_LT(*VersionNumber::Parse(c.Older), *VersionNumber::Parse(c.Newer));
    EXPECT_GT(*VersionNumber::Parse(c.Newer), *VersionNumber::Parse(c.Older));
  }
  // A missing part counts as zero.
  EXPECT_EQ(*VersionNumber::Parse("1.4"), *VersionNumber::Parse("1.4.0"));
}

// Parse gives an empty optional for each of these; "1234567890" is refused for its length, since
// the value would fit 32 bits.
TEST(VersionNumber, OnlyDottedWholeNumbersAreVersions) {
  for (const char* text : {"", "1.", ".1", "1..2", "one", "1,5", "-1", "+1", "1.2a", " 1", "1234567890"}) {
    EXPECT_FALSE(VersionNumber::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace game
