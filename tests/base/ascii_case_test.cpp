#include "base/ascii_case.h"

#include <gtest/gtest.h>

#include <clocale>

namespace base {
namespace {

TEST(AsciiUpperCase, OnlyAsciiLettersChangeWhateverTheLocale) {
  // A locale whose own upper case differs would show through a locale-dependent conversion.
  std::setlocale(LC_ALL, "tr_TR.UTF-8");
  const struct {
    const char* Text;
    const char* Upper;
  } cases[] = {
      {"t1_wood_base", "T1_WOOD_BASE"},
      {"Lightning", "LIGHTNING"},
      {"", ""},
      {"already UPPER 123", "ALREADY UPPER 123"},
      {"\xc3\xa9t\xc3\xa9 i", "\xc3\xa9T\xc3\xa9 I"},  // "été i": the accented bytes stay, the i is an I
  };
  for (const auto& c : cases) EXPECT_EQ(AsciiUpperCase(c.Text), c.Upper) << c.Text;
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace base
