// What the web API client's reward and update checks do with their answers, through the parts of the game
// that own those things. GameClient::InstallApiHooks installs every one, for example:
//   hooks.AddDungeonPoints = [&session](int32_t n) { PlayerData::UpdateDungeonPoints(session, true, n); };
//   hooks.ShowMessage = [&session](const std::string& text) {
//     session.Services().ShowInfoPanel(InfoPanelRequest::Message(text));
//   };
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/device.h"
#include "game/net/version_number.h"

namespace game {

struct ApiHooks {
  // Add points to the record (and post it). The daily and hourly checks are not asked for while these are
  // missing: the server would count a grant as given that the player never received.
  std::function<void(int32_t points)> AddDungeonPoints;
  std::function<void(int32_t points)> AddActionPoints;
  // A new day's answer came: the record's count of the day's adverts starts again.
  std::function<void()> ResetAdsWatched;
  // Shows a plain message in the info panel (no item, no action button); no message when missing.
  std::function<void(const std::string& text)> ShowMessage;
  // Asks the remote configuration for a fresh copy and returns at once; landed runs once its answer has been
  // taken (or the request has failed), by ApiConnect::Pump.
  std::function<void(std::function<void()> landed)> FetchRemoteConfigs;
  // The last published version as last received from the remote configuration; none when none or missing.
  std::function<std::optional<VersionNumber>()> LastVersion;
  // Changes screen through the loading screen: "Menu,Update Available...".
  std::function<void(const std::string& target)> LoadSceneAsynchronous;
  // The app's version text.
  std::function<std::string()> AppVersion = [] { return std::string(engine::Device::Version()); };
};

}  // namespace game
