/*
 * Turns client.json into a map from setting name to text, or into an error. The checks run in
 * order: file present, readable, valid JSON, an object at the root, then member by member. The
 * first problem ends the read, so a caller gets the whole set of settings or none, never a part.
 */
#include "game/net/client_settings_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <string_view>

#include "engine/platform/whole_file.h"

namespace game {

namespace {

// Every member client.json may hold: the web API's settings, then the game services'.
constexpr std::string_view KnownMembers[] = {
    "server",       "api-key-file",  "device-id",      "request-time-limit",
    "release-page", "support-email", "advert-game-id", "advert-failure",
};

}  // namespace

base::Result<ClientSettingsFile> ReadClientSettingsFile(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "client.json";
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return ClientSettingsFile{};
  const base::Result<std::string> text = engine::WholeFile::Read(file);
  if (!text) return text.Error();
  rapidjson::Document document;
  constexpr unsigned ParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
  document.Parse<ParseFlags>(text.Value().data(), text.Value().size());
  if (document.HasParseError()) {
    return base::Error::BadContent(file.string() + ": not valid JSON at byte " +
                                   std::to_string(document.GetErrorOffset()) + ": " +
                                   rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return base::Error::BadContent(file.string() + ": expected a JSON object of settings");
  ClientSettingsFile values;
  for (const auto& member : document.GetObject()) {
    // Taking the length keeps a zero byte inside a JSON name, so such a name cannot match a known
    // member by its first half.
    const std::string name(member.name.GetString(), member.name.GetStringLength());
    if (std::find(std::begin(KnownMembers), std::end(KnownMembers), name) == std::end(KnownMembers)) {
      return base::Error::BadContent(file.string() + ": unknown setting \"" + name + "\"");
    }
    if (member.value.IsString()) {
      // A name given twice is accepted, and the later value replaces the earlier one.
      values[name] = std::string(member.value.GetString(), member.value.GetStringLength());
    } else if (member.value.IsNumber()) {
      // to_string writes a double with six decimals, so 10 is stored as "10.000000" and 2.5 as
      // "2.500000"; code taking a number from the map has to accept a fraction.
      values[name] = std::to_string(member.value.GetDouble());
    } else {
      return base::Error::BadContent(file.string() + ": \"" + name + "\" must be a text or a number");
    }
  }
  return values;
}

}  // namespace game
