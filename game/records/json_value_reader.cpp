/*
 * Turns parsed JSON values into plain integers and text, and words the refusals for values of the
 * wrong form. A refusal leaves as a thrown DocumentFault carrying the current path, so code after
 * a failed check never runs.
 */
#include "game/records/json_value_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace game {

namespace {
std::string NumberText(const JsonValue& value) {
  if (value.IsInt64()) return std::to_string(value.GetInt64());
  if (value.IsUint64()) return std::to_string(value.GetUint64());
  // The shortest form that reads back as the same number, so 2.7 is not shown as 2.7000000000000002.
  char text[32];
  // 17 significant digits bring back any double, so the last try needs no check after it; 2.7
  // already stops at 15.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value.GetDouble());
    if (std::strtod(text, nullptr) == value.GetDouble()) break;
  }
  return text;
}
}  // namespace

void JsonValueReader::Fail(std::string message) const {
  // The path becomes text before the throw, since each Step pops its segment as the stack unwinds.
  throw DocumentFault{base::Error::BadContent(std::move(message), Path.ToString())};
}

void JsonValueReader::FailNoMember(std::string_view typeName, std::string_view given) const {
  Fail(std::string(given) + " is no " + std::string(typeName) + " member");
}

void JsonValueReader::FailForm(std::string_view expected, const JsonValue& found) const {
  Fail("expected " + std::string(expected) + ", found " + std::string(JsonKindName(found)));
}

int32_t JsonValueReader::WholeNumber(const JsonValue& value, std::string_view what) const {
  if (value.IsInt()) return value.GetInt();
  if (!value.IsNumber()) FailForm(what, value);
  // Integers that failed IsInt land here, such as 2147483648, one above the largest int32_t.
  if (value.IsInt64() || value.IsUint64()) Fail("number " + NumberText(value) + " is out of 32-bit range");
  // Written with a fraction or an exponent: accepted only when it is a whole number that fits.
  const double number = value.GetDouble();
  // 1e3 passes as 1000 and 3.0 as 3, while 2.5 is refused.
  if (number != std::trunc(number)) Fail("expected a whole number, found " + NumberText(value));
  // Must come before the cast, which is undefined for a double outside the range; a double holds
  // both limits exactly.
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
    Fail("number " + NumberText(value) + " is out of 32-bit range");
  }
  return static_cast<int32_t>(number);
}

std::string JsonValueReader::Text(const JsonValue& value) const {
  if (!value.IsString()) FailForm("a string", value);
  return std::string(StringOf(value));
}

std::string_view JsonKindName(const JsonValue& value) {
  switch (value.GetType()) {
    case rapidjson::kNullType: return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: return "a bool";
    case rapidjson::kObjectType: return "an object";
    case rapidjson::kArrayType: return "an array";
    case rapidjson::kStringType: return "a string";
    case rapidjson::kNumberType: return "a number";
  }
  return "a value";
}

std::string QuotedForMessage(std::string_view text) {
  constexpr size_t Longest = 40;
  // The length counts bytes. If a two-byte letter fills bytes 39 and 40, text[40] is a
  // continuation byte and the cut moves back to 39.
  size_t length = std::min(text.size(), Longest);
  // Never cut a UTF-8 sequence: step back over continuation bytes.
  while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::string quoted = "\"";
  // Where char is signed, UTF-8 bytes would be negative and masked as control characters without
  // the cast.
  for (char c : text.substr(0, length)) quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (length < text.size()) quoted += "...";
  quoted += '"';
  return quoted;
}

std::optional<int64_t> IntegerFromText(std::string_view text) {
  int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The whole text must be the number: "22" gives 22, while "22a", " 22", "+22" and values beyond
  // 64 bits give none.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace game
