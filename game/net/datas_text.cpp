#include "game/net/datas_text.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "base/number_text.h"

namespace game {

namespace {

// Checked UTF-8, and no recursion: a deeply nested answer cannot exhaust the stack.
constexpr unsigned ParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

std::string NumberText(const rapidjson::Value& number) {
  if (number.IsInt64()) return std::to_string(number.GetInt64());
  if (number.IsUint64()) return std::to_string(number.GetUint64());
  // Shortest fixed notation that reads back as the same double.
  return base::WriteDecimal(number.GetDouble());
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
  // A leading '-' but no '+' and no spaces, which is the form wanted here.
  return base::ReadInteger<int32_t>(text);
}

}  // namespace game
