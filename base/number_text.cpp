#include "base/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace base {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the digits at the front of text; how many there were.
size_t SkipDigits(std::string_view& text) {
  size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  text.remove_prefix(count);
  return count;
}

// -?D*(.D*)?([eE][+-]?D+)? with at least one digit before the exponent.
bool IsPlainDecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  size_t digits = SkipDigits(text);
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    digits += SkipDigits(text);
  }
  if (digits == 0) return false;
  if (text.starts_with('e') || text.starts_with('E')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    if (SkipDigits(text) == 0) return false;
  }
  return text.empty();
}
}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return std::nullopt;
  // The form is checked, so strtod reads all of it (the program never leaves the "C" locale's decimal point).
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;  // "1e999"
  return value;
}

std::string WriteDecimal(double value) {
  // The fewest significant digits that read back as value, in the form d.ddde±x ...
  char scientific[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  // ... then written out with the point moved by the exponent.
  std::string_view text(scientific);
  std::string sign;
  if (text.starts_with('-')) {
    sign = "-";
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  std::string digits;
  for (char c : text.substr(0, e))
    if (IsDigit(c)) digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return sign + "0";
  const int pointAt = exponent + 1;  // digits before the point
  std::string plain;
  if (pointAt <= 0) {
    plain = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (static_cast<size_t>(pointAt) >= digits.size()) {
    plain = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<size_t>(pointAt)) + "." + digits.substr(static_cast<size_t>(pointAt));
  }
  return sign + plain;
}

}  // namespace base
