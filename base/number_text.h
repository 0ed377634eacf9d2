// Numbers read from text the way every room wants them: the whole text is the number, in the plain decimal
// form ("12", "-3", "0.25", "1e-3"), with no sign '+', no space and no hexadecimal, infinity or NaN; anything
// else is none. Integers that do not fit their type are none too. The same on every platform (a browser's
// C++ library has no floating-point from_chars or to_chars).
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

std::optional<double> ReadDecimal(std::string_view text);

// The shortest plain decimal text (no exponent: "0.001", "12500", "-3.25") that ReadDecimal reads back as
// exactly value; value must be finite.
std::string WriteDecimal(double value);

template <typename Integer>
std::optional<Integer> ReadInteger(std::string_view text) {
  static_assert(std::is_integral_v<Integer>);
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace base
