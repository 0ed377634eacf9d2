/*
 * Looks for text that parses as JSON but decodes to invalid UTF-8, in two stages. A cheap scan of
 * the raw text settles documents without a suspicious escape; the rest are parsed in full and
 * walked depth first. One shared path follows the walk and names the spot where it stops.
 */
#include "server/routes/escaped_text_check.h"

#include "game/records/json_parse.h"
#include "game/records/json_path.h"
#include "game/records/utf8_text.h"

namespace server {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// Whether the text holds something like "\uD8xx".."\uDFxx": only then can an escape decode to invalid
// UTF-8, so almost every save is cleared by this one scan.
bool MayHoldSurrogateEscape(std::string_view json) {
  for (size_t at = json.find("\\u"); at != std::string_view::npos; at = json.find("\\u", at + 1)) {
    // An escape takes six characters; when fewer remain here, a later match would have fewer
    // still.
    if (at + 6 > json.size()) return false;
    const char first = static_cast<char>(json[at + 2] | 0x20);
    const char second = static_cast<char>(json[at + 3] | 0x20);
    // A valid surrogate pair matches as well, which only costs the full parse that then finds
    // nothing wrong.
    const bool surrogate = first == 'd' && ((second >= '8' && second <= '9') || (second >= 'a' && second <= 'f'));
    if (surrogate && IsHex(json[at + 4]) && IsHex(json[at + 5])) return true;
  }
  return false;
}

bool FindIn(const game::JsonValue& value, game::JsonPath& path) {
  if (value.IsString()) return !game::IsValidUtf8(game::StringOf(value));
  if (value.IsArray()) {
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      path.PushIndex(i);
      // A hit returns before Pop, so the path still points at the culprit when the caller prints
      // it.
      if (FindIn(value[i], path)) return true;
      path.Pop();
    }
  } else if (value.IsObject()) {
    for (const auto& member : value.GetObject()) {
      path.PushMember(game::StringOf(member.name));
      if (!game::IsValidUtf8(game::StringOf(member.name)) || FindIn(member.value, path)) return true;
      path.Pop();
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> FindUndecodableText(std::string_view json) {
  if (!MayHoldSurrogateEscape(json)) return std::nullopt;
  std::string buffer;
  game::JsonDocument document;
  if (!game::ParseJson(json, buffer, document)) return std::nullopt;
  game::JsonPath path;
  if (!FindIn(document, path)) return std::nullopt;
  return path.ToString();
}

}  // namespace server
