#include "game/net/datas_text.h"

#include <rapidjson/document.h>

#include <array>
#include <charconv>
#include <cstdint>

namespace game {

namespace {

// Checked UTF-8, and no recursion: a deeply nested answer cannot exhaust the stack.
constexpr unsigned ParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

std::string NumberText(const rapidjson::Value& number) {
  if (number.IsInt64()) return std::to_string(number.GetInt64());
  if (number.IsUint64()) return std::to_string(number.GetUint64());
  // Shortest fixed notation that reads back as the same double: at most 309 digits before the point.
  std::array<char, 400> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number.GetDouble(),
                                     std::chars_format::fixed);
  return std::string(buffer.data(), written.ptr);
}

}  // namespace

std::optional<std::string> ReadDatasText(std::string_view answer) {
  rapidjson::Document document;
  document.Parse<ParseFlags>(answer.data(), answer.size());
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  const auto datas = document.FindMember("Datas");
  if (datas == document.MemberEnd()) return std::nullopt;
  const rapidjson::Value& value = datas->value;
  if (value.IsNull()) return std::nullopt;
  if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
  if (value.IsNumber()) return NumberText(value);
  if (value.IsBool()) return std::string(value.GetBool() ? "true" : "false");
  return std::string();
}

std::optional<int32_t> ReadDecimalInteger(std::string_view text) {
  // from_chars takes a leading '-' but no '+' and no spaces, which is the form wanted here.
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace game
