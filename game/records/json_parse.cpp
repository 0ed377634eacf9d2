#include "game/records/json_parse.h"

#include <rapidjson/error/en.h>

#include <cstring>

namespace game {

namespace {
constexpr unsigned ParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

base::Error NotValidJson(size_t offset, std::string_view reason) {
  return base::Error::BadContent("not valid JSON at byte " + std::to_string(offset) + ": " + std::string(reason));
}
}  // namespace

base::Result<> ParseJson(std::string_view json, std::string& buffer, JsonDocument& document) {
  // The parser stops at a NUL byte as if the text ended there; JSON never holds one raw.
  if (const void* nul = json.empty() ? nullptr : std::memchr(json.data(), '\0', json.size())) {
    return NotValidJson(static_cast<size_t>(static_cast<const char*>(nul) - json.data()), "a NUL byte");
  }
  buffer.assign(json);
  document.ParseInsitu<ParseFlags>(buffer.data());
  if (document.HasParseError()) {
    return NotValidJson(document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
  }
  return {};
}

}  // namespace game
