// Whole numbers from fractions, the same way in every rule of the game.
//
// The rules compute in single precision and then take a whole number in one of three ways:
//   RoundHalfEven   the nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2)
//   CeilToInt       the next whole number up (the enchantment power bonus, page counts)
//   TruncateToInt   the fraction cut toward zero (the clock, the crowns of a victory)
// Integer division in the rules also cuts toward zero: that is C++'s own `/` on integers, so it has no helper.
//
// Results beyond the 32-bit range saturate at its ends, and NaN gives 0, so no input is undefined behaviour.
// The float helpers refuse doubles at compile time: a rule that works in double precision by mistake would get
// different halves (150 * 1.05f is exactly 157.5 in float and rounds to 158; in double it is 157.4999... -> 157).
#pragma once

#include <cstdint>

namespace game {

int32_t RoundHalfEven(float value);
int32_t RoundHalfEven(double value) = delete;

int32_t CeilToInt(float value);
int32_t CeilToInt(double value) = delete;

// Takes a double, which holds every float exactly: the clock's seconds are doubles.
int32_t TruncateToInt(double value);

}  // namespace game
