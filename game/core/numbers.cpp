#include "game/core/numbers.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// A whole-valued double to int32_t, saturating at the ends of the range.
int32_t SaturateWhole(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(whole);
}
}  // namespace

int32_t RoundHalfEven(float value) {
  // Decided here rather than by the FPU rounding mode, which a library may have changed. In double the
  // fraction of any float is exact, so a float just below a half is never taken for one.
  const double below = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - below;
  const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
  return SaturateWhole(up ? below + 1.0 : below);
}

int32_t CeilToInt(float value) { return SaturateWhole(std::ceil(value)); }

int32_t TruncateToInt(double value) { return SaturateWhole(std::trunc(value)); }

}  // namespace game
