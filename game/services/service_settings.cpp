#include "game/services/service_settings.h"

#include <rapidjson/document.h>

#include <optional>

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/platform/whole_file.h"

namespace game {

namespace {

std::optional<std::string> FileMember(const rapidjson::Document& file, const char* name) {
  if (!file.IsObject()) return std::nullopt;
  const auto member = file.FindMember(name);
  if (member == file.MemberEnd() || !member->value.IsString()) return std::nullopt;
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::function<const char*(const char* name)>& environment,
                                      const std::filesystem::path& dataFolder) {
  rapidjson::Document file;
  const std::filesystem::path path = dataFolder / "client.json";
  std::error_code missing;
  if (std::filesystem::exists(path, missing)) {
    const base::Result<std::string> text = engine::WholeFile::Read(path);
    if (!text) {
      engine::ErrorLog::Write("service settings: " + text.Error().Message);
    } else if (file.Parse(text.Value().data(), text.Value().size()).HasParseError() || !file.IsObject()) {
      engine::ErrorLog::Write("service settings: " + path.string() + " is not a JSON object");
    }
  }
  const auto read = [&](const char* variable, const char* member) {
    if (const char* value = environment ? environment(variable) : nullptr; value && *value) return std::string(value);
    return FileMember(file, member).value_or("");
  };
  ServiceSettings settings;
  settings.ReleasePage = read("TIERLANDS_RELEASE_PAGE", "release-page");
  settings.SupportEmail = read("TIERLANDS_SUPPORT_EMAIL", "support-email");
  settings.AdvertGameId = read("TIERLANDS_ADVERT_GAME_ID", "advert-game-id");
  settings.AdvertFailure = read("TIERLANDS_ADVERT_FAILURE", "advert-failure") == "1";
  return settings;
}

ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings settings;
  return settings;
}

bool ServiceSettings::OpenReleasePage() {
  const std::string& page = Current().ReleasePage;
  if (page.empty()) {
    engine::ErrorLog::Write("The release page is not set (TIERLANDS_RELEASE_PAGE or \"release-page\" in client.json)");
    return false;
  }
  if (!page.starts_with("https://") && !page.starts_with("http://")) {
    engine::ErrorLog::Write("The release page must be an http or https link; not opened");
    return false;
  }
  return engine::Device::OpenUrl(page);  // a failure is logged by the device
}

}  // namespace game
