/*
 * Feeds tables of named values to three conversions to int32_t and compares each result exactly.
 * RoundHalfEven, CeilToInt and TruncateToInt differ in how they treat a fraction, but share one
 * policy at the edges: a value outside int32_t clamps to the nearest limit. The tables are plain
 * data with no shared state, so tests run in any order and a failing row is identified by its
 * name.
 */
#include "game/core/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game {
namespace {

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct FloatCase {
  const char* Name;
  float Value;
  int32_t Expected;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // The near-half rows are the closest floats to the tie. 0.49999997f catches rounding done as
  // floor(x + 0.5), since that float sum is already 1.0.
  const FloatCase cases[] = {
      {"2.5", 2.5f, 2},          {"3.5", 3.5f, 4},         {"-2.5", -2.5f, -2},      {"-3.5", -3.5f, -4},
      {"0.5", 0.5f, 0},          {"1.5", 1.5f, 2},         {"-0.5", -0.5f, 0},       {"-1.5", -1.5f, -2},
      {"just below 2.5", 2.4999998f, 2},                   {"just above 2.5", 2.5000002f, 3},
      {"just below -2.5", -2.5000002f, -3},                {"just below 0.5", 0.49999997f, 0},
      {"just above -0.5", -0.49999997f, 0},                {"whole", 7.0f, 7},
      {"negative zero", -0.0f, 0},                         {"2^24", 16777216.0f, 16777216},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << c.Name;
}

// The rules' own examples, computed in single precision as the rules do.
TEST(RoundHalfEven, RuleComputationsInSinglePrecision) {
  // The products must stay float: 1.05f is slightly under 1.05, yet 150 * 1.05f rounds to 157.5, a
  // tie that goes to the even 158. In double the same product stays below 157.5 and would give
  // 157.
  const FloatCase cases[] = {
      {"power max 150 x 1.05 is exactly 157.5 in float", 150 * 1.05f, 158},
      {"power max 100 x 1.05", 100 * 1.05f, 105},
      {"harvest 15 / 6", 15 / 6.0f, 2},
      {"grow time 3600 / 2", 3600 * 0.5f, 1800},
      {"grow time 7 / 2", 7 * 0.5f, 4},
      {"grow time 5 / 2", 5 * 0.5f, 2},
      {"light defence 250 / 100", 250 / 100.0f, 2},
      {"medium defence 250 x 5 / 100", 250 * 5 / 100.0f, 12},
      {"power percent 300 / 600 x 100", 300 / 600.0f * 100, 50},
      {"power percent 90 / 600 x 100", 90 / 600.0f * 100, 15},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << c.Name;

  // The half amount of a recipe, (t + 16) x 0.5, for tiers 1 to 10.
  const int32_t half[] = {8, 9, 10, 10, 10, 11, 12, 12, 12, 13};
  // Odd tiers land on a half: tier 3 gives 9.5 and rounds up to 10, tier 5 gives 10.5 and rounds
  // down to 10, hence three tens in a row.
  for (int32_t t = 1; t <= 10; ++t) EXPECT_EQ(RoundHalfEven((t + 16) * 0.5f), half[t - 1]) << "tier " << t;
}

TEST(RoundHalfEven, OutOfRangeSaturatesAndNaNIsZero) {
  // A plain cast of these values to int32_t is undefined in C++, so the clamp has to come before
  // the cast.
  const FloatCase cases[] = {
      {"above int32", 3e9f, Max}, {"below int32", -3e9f, Min}, {"infinity", Infinity, Max},
      {"minus infinity", -Infinity, Min}, {"NaN", NaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << c.Name;
}

TEST(CeilToInt, TakesTheNextWholeNumberUp) {
  // 0.1f is slightly above 0.1, but 0.1f * 250 rounds to exactly 25 in float. Computed in double
  // it would stay above 25 and the ceiling would be 26.
  const FloatCase cases[] = {
      {"level 1 on power 250", 1 * 10 / 100.0f * 250, 25},
      {"level 3 on power 101", 3 * 10 / 100.0f * 101, 31},
      {"19 ladders, 3 a page", 19 / 3.0f, 7},
      {"4 ladders, 3 a page", 4 / 3.0f, 2},
      {"6 ladders, 3 a page", 6 / 3.0f, 2},
      {"zero", 0.0f, 0},
      {"-0.5 goes up to 0", -0.5f, 0},
      {"-1.5 goes up to -1", -1.5f, -1},
      {"just above a whole", 2.0000002f, 3},
      {"above int32", 3e9f, Max},
      {"NaN", NaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CeilToInt(c.Value), c.Expected) << c.Name;
}

TEST(TruncateToInt, CutsTowardZero) {
  // Value is double because a float near 1000000000 moves in steps of 64 and could not hold the .9
  // fraction.
  const struct {
    const char* Name;
    double Value;
    int32_t Expected;
  } cases[] = {
      {"clock with a fraction", 1000000000.9, 1000000000},
      {"negative fraction goes up", -1.7, -1},
      {"below one", 0.99, 0},
      {"crowns 0.5 x 46", 0.5f * 46, 23},
      {"last second of int32", 2147483647.5, Max},
      {"beyond int32", 3e9, Max},
      {"before int32", -3e9, Min},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt(c.Value), c.Expected) << c.Name;
}

}  // namespace
}  // namespace game
