// The deployment settings of the game's services, given at run time and never written in the code. Each is
// read from the environment first, then from the same-named member of client.json in the data folder:
//   TIERLANDS_RELEASE_PAGE     "release-page"     the page the update button opens (http or https)
//   TIERLANDS_SUPPORT_EMAIL    "support-email"    the support address the options screen shows
//   TIERLANDS_ADVERT_GAME_ID   "advert-game-id"   the advert service's game id
//   TIERLANDS_ADVERT_FAILURE   "advert-failure"   "1": every advert fails (QA and tests of the failure path)
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace game {

struct ServiceSettings {
  std::string ReleasePage;
  std::string SupportEmail;
  std::string AdvertGameId;
  bool AdvertFailure = false;

  // Reads the settings; a client.json that cannot be read leaves its members unset (logged).
  static ServiceSettings Load(const std::function<const char*(const char* name)>& environment,
                              const std::filesystem::path& dataFolder);

  // Opens ReleasePage with the desktop's handler; false (logged) when none is set or it cannot be opened.
  bool OpenReleasePage() const;
};

}  // namespace game
