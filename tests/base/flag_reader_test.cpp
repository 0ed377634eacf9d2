/*
 * Runs a FlagReader over short word lists and compares what it reports with the expected outcome.
 * Read turns one whole pass into a list of strings, calling Next before it looks at each word and
 * Value only for the flags named in takingValues. The second test drives the reader by hand,
 * because it needs the kind and message of the error.
 */
#include "base/flag_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace base {
namespace {

// Each word as the reader saw it: "name=value" for a flag and its value, "name" for a flag read without one,
// "[word]" for a word that is no flag.
std::vector<std::string> Read(std::vector<std::string> words, const std::vector<std::string>& takingValues) {
  std::vector<std::string> seen;
  FlagReader reader(std::move(words));
  while (reader.Next()) {
    const std::optional<std::string> name = reader.FlagName();
    if (!name) {
      seen.push_back("[" + reader.Word() + "]");
    } else if (std::find(takingValues.begin(), takingValues.end(), *name) == takingValues.end()) {
      // The "=?" marks an inline value that was noticed but not fetched: "--dev-mode=1" with no
      // value-taking flags gives "dev-mode=?".
      seen.push_back(*name + (reader.HasInlineValue() ? "=?" : ""));
    } else {
      Result<std::string> value = reader.Value("FILE");
      seen.push_back(value ? *name + "=" + value.Value() : "error: " + value.Error().Message);
    }
  }
  return seen;
}

TEST(FlagReader, SplitsFlagsTheirValuesAndOtherWords) {
  EXPECT_EQ(Read({"--script", "run.txt", "--out=a=b.png", "--headless", "record", "-", "--", "-h"}, {"script", "out"}),
            (std::vector<std::string>{"script=run.txt", "out=a=b.png", "headless", "[record]", "[-]", "[--]", "[-h]"}));
  // "--script=" must give an empty value, not the error of a missing one.
  EXPECT_EQ(Read({"--script="}, {"script"}), (std::vector<std::string>{"script="})) << "an empty value is a value";
  EXPECT_EQ(Read({"--dev-mode=1"}, {}), (std::vector<std::string>{"dev-mode=?"}));
}

TEST(FlagReader, AFlagAtTheEndWithoutItsValueIsRefusedByName) {
  FlagReader reader({"--script"});
  ASSERT_TRUE(reader.Next());
  Result<std::string> value = reader.Value("FILE");
  ASSERT_FALSE(value);
  EXPECT_EQ(value.Error().Kind, ErrorKind::BadArgument);
  EXPECT_EQ(value.Error().Message, "--script needs FILE");
  // A refused Value must not leave the reader with a word still to hand out.
  EXPECT_FALSE(reader.Next());
}

}  // namespace
}  // namespace base
