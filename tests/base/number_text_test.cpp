/*
 * Pins down which texts the number readers accept and what the writer produces: decimals are read
 * whole or refused, integers must also fit their type, and doubles are written without an exponent
 * in a text that reads back to the same double.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ReadDecimal, ReadsThePlainDecimalFormsWhole) {
  const struct {
    const char* Text;
    double Value;
  } cases[] = {{"12", 12}, {"-3", -3}, {"0.25", 0.25}, {"1e-3", 0.001}, {"2.5E+2", 250}, {".5", 0.5}, {"7.", 7},
               {"0", 0}, {"-0.0", 0}, {"1.7976931348623157e308", std::numeric_limits<double>::max()}};
  for (const auto& c : cases) {
    const std::optional<double> read = base::ReadDecimal(c.Text);
    // Stops here on a refusal, before the empty optional is dereferenced.
    ASSERT_TRUE(read) << c.Text;
    // The comparison is exact, with no tolerance, though -0.0 equals 0, so the sign of zero goes
    // unchecked.
    EXPECT_EQ(*read, c.Value) << c.Text;
  }
}

TEST(ReadDecimal, RefusesEveryOtherForm) {
  for (const char* text : {"", "-", ".", "+1", " 1", "1 ", "1e", "1e+", "e5", "0x10", "inf", "nan", "1,5", "1.2.3",
                           "--1", "1e999", "12a"}) {
    // "1e999" is well formed but beyond the range of a double: it is refused, not read as
    // infinity.
    EXPECT_FALSE(base::ReadDecimal(text)) << '"' << text << '"';
  }
}

TEST(ReadInteger, ReadsWholeFittingIntegersOnly) {
  EXPECT_EQ(base::ReadInteger<int32_t>("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(base::ReadInteger<int64_t>("42"), 42);
  // 2147483648 is one past the largest int32_t.
  for (const char* text : {"", "+1", "1.0", " 1", "2147483648", "12x"}) {
    EXPECT_FALSE(base::ReadInteger<int32_t>(text)) << '"' << text << '"';
  }
  EXPECT_FALSE(base::ReadInteger<unsigned>("-1"));
}

TEST(WriteDecimal, WritesTheShortestPlainTextThatReadsBack) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{0, "0"}, {12, "12"}, {-3.25, "-3.25"}, {0.001, "0.001"}, {12500, "12500"}, {0.1, "0.1"},
               {1e21, "1000000000000000000000"}, {1.5e-7, "0.00000015"}, {123456.789, "123456.789"}};
  for (const auto& c : cases) EXPECT_EQ(base::WriteDecimal(c.Value), c.Text) << c.Value;
  // 9007199254740993 is 2^53 + 1, which no double holds, so the literal is already rounded to a
  // neighbour.
  for (double value : {0.1 + 0.2, 1.0 / 3, -2.0 / 7, 5e-324, std::numeric_limits<double>::max(), 9007199254740993.0}) {
    const std::string text = base::WriteDecimal(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    EXPECT_EQ(base::ReadDecimal(text), value) << text;
  }
}

}  // namespace
