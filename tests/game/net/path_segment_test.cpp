/*
 * Checks that EscapePathSegment makes any text fit into one URL path segment, working byte by
 * byte.
 */
#include "game/net/path_segment.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct EscapeCase {
  std::string Text;
  std::string Expected;
};

TEST(EscapePathSegment, KeepsOnlyUnreservedCharactersAndEncodesTheRest) {
  // Dots are encoded too, so ".." cannot act as a step upwards, and "é" becomes two codes, one for
  // each UTF-8 byte.
  const EscapeCase cases[] = {
      {"", ""},
      {"Alice_42-x~", "Alice_42-x~"},
      {"a/b", "a%2Fb"},
      {"..", "%2E%2E"},
      {"../items", "%2E%2E%2Fitems"},
      {"name?x=1#top", "name%3Fx%3D1%23top"},
      {"100%", "100%25"},
      {"two words", "two%20words"},
      {"Zoé", "Zo%C3%A9"},
      {std::string("nul\0byte", 8), "nul%00byte"},
      {"\r\n", "%0D%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapePathSegment(c.Text), c.Expected) << "text: " << c.Text;
}

}  // namespace
}  // namespace game
