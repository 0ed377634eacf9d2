/*
 * Turns the result of a checked pass into one error or none, and builds a document tree by running
 * that pass as the tree's event source.
 */
#include "game/records/json_reader.h"

#include <rapidjson/error/en.h>

#include <cstring>

namespace game {

namespace {
base::Error NotValidJson(size_t offset, std::string_view reason) {
  return base::Error::BadContent("not valid JSON at byte " + std::to_string(offset) + ": " + std::string(reason));
}
}  // namespace

base::Result<> RefuseNulByte(std::string_view json) {
  if (const void* nul = json.empty() ? nullptr : std::memchr(json.data(), '\0', json.size())) {
    return NotValidJson(static_cast<size_t>(static_cast<const char*>(nul) - json.data()), "a NUL byte");
  }
  return {};
}

base::Result<> JsonReadOutcome(const rapidjson::ParseResult& parsed, const JsonChecks& checks) {
  // Goes first: a check that returns false also makes the parser report a termination error, which
  // would hide the reason.
  if (checks.Refused()) return checks.Fault();
  if (parsed.IsError()) return NotValidJson(parsed.Offset(), rapidjson::GetParseError_En(parsed.Code()));
  return {};
}

base::Result<> ParseJson(std::string_view json, std::string& buffer, JsonDocument& document, MemberNames names) {
  base::Result<> read;
  // The document is itself a SAX handler: it takes the events the checked pass hands on.
  auto checkedPass = [&](JsonDocument& tree) {
    read = ReadJson(json, buffer, tree, names);
    return read.Ok();
  };
  // Populate takes the built tree only when the callback returns true; the error itself comes out
  // through read.
  document.Populate(checkedPass);
  return read;
}

}  // namespace game
