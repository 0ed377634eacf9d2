/*
 * Gathers the deployment settings from the environment and client.json into one plain struct, and
 * opens the release page from it. Load does not fail: a setting found in neither place stays
 * empty, and the code that uses it decides what that means.
 */
#include "game/services/service_settings.h"

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "game/net/client_settings_file.h"

namespace game {

ServiceSettings ServiceSettings::Load(const std::function<const char*(const char* name)>& environment,
                                      const std::filesystem::path& dataFolder) {
  // A client.json that cannot be read is reported by the web API's settings, which cannot start without it.
  base::Result<ClientSettingsFile> read = ReadClientSettingsFile(dataFolder);
  const ClientSettingsFile file = read ? std::move(read.Value()) : ClientSettingsFile{};
  if (!read) engine::ErrorLog::Write("service settings: " + read.Error().Message);
  const auto setting = [&](const char* variable, const char* member) {
    // A variable that is set but empty counts as not set, so the file's member is used instead.
    // The environment function itself may be empty, and then the file alone is read.
    if (const char* value = environment ? environment(variable) : nullptr; value && *value) return std::string(value);
    const auto found = file.find(member);
    return found == file.end() ? std::string() : found->second;
  };
  ServiceSettings settings;
  settings.ReleasePage = setting("TIERLANDS_RELEASE_PAGE", "release-page");
  settings.SupportEmail = setting("TIERLANDS_SUPPORT_EMAIL", "support-email");
  settings.AdvertGameId = setting("TIERLANDS_ADVERT_GAME_ID", "advert-game-id");
  // Only "1" turns it on; "true" or "yes" leaves it off.
  settings.AdvertFailure = setting("TIERLANDS_ADVERT_FAILURE", "advert-failure") == "1";
  return settings;
}

bool ServiceSettings::OpenReleasePage() const {
  const std::string& page = ReleasePage;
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
