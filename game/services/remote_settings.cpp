/*
 * Runs the menu's version check as a chain of two requests and keeps the published version it
 * learns. Start asks for the connection, OnConnectionAnswer either stops there or calls
 * FetchConfigs, and DisplayStartOrUpdate picks the menu or the update panel. The version is kept
 * in the ApiConnect client, not in the component, so it outlasts the screen and can be fetched or
 * read without one.
 */
#include "game/services/remote_settings.h"

#include <rapidjson/document.h>

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/ui/image.h"
#include "game/core/game_session.h"
#include "game/services/screen_objects.h"

namespace game {

namespace {

}  // namespace

// Has three results: none for an answer that is not the server's, an empty string for the server's
// answer without a "last-version" text, and otherwise that text.
// {"Origin":"server","last-version":"1.4.0"} gives "1.4.0"; without the second key it gives "".
std::optional<std::string> RemoteSettings::LastVersionIn(std::string_view answer) {
  rapidjson::Document document;
  document.Parse(answer.data(), answer.size());
  // The object test has to come before FindMember, which RapidJSON allows on objects only.
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  const auto origin = document.FindMember("Origin");
  if (origin == document.MemberEnd() || !origin->value.IsString() || std::string_view(origin->value.GetString()) != "server")
    return std::nullopt;
  const auto version = document.FindMember("last-version");
  if (version == document.MemberEnd() || !version->value.IsString()) return std::string();
  return std::string(version->value.GetString(), version->value.GetStringLength());
}

void RemoteSettings::FetchConfigs(ApiConnect& api, std::function<void()> landed) {
  api.StartGet(Route, [&api, landed = std::move(landed)] {
    // Keeping comes before landed, so the callback already reads the new version. It runs after a
    // failed request too, which is what lets the menu go on.
    KeepConfig(api, api.json);
    if (landed) landed();
  });
}

void RemoteSettings::KeepConfig(ApiConnect& api, const std::optional<std::string>& answer) {
  if (!answer) return;
  if (std::optional<std::string> lastVersion = LastVersionIn(*answer)) {
    // An empty string is stored as well: a configuration that no longer names a version replaces
    // the one known before, and GetLastVersion then gives none.
    api.LastPublishedVersion = std::move(lastVersion);
  } else {
    engine::ErrorLog::Write("remote configuration: the answer is not the server's configuration; the last one stays");
  }
}

std::optional<VersionNumber> RemoteSettings::GetLastVersion(const ApiConnect& api) {
  const std::optional<std::string>& text = api.LastPublishedVersion;
  if (!text || text->empty()) return std::nullopt;
  return VersionNumber::Parse(*text);
}

void RemoteSettings::Start() {
  // The answers land between frames, while the menu keeps drawing: the screen may be gone by then.
  ApiConnect& api = GameSession::Of(GetWorld()).Api();
  api.StartGet("check-internet", [&api, self = engine::HandleOf(*this)] {
    if (RemoteSettings* settings = self.Get()) settings->OnConnectionAnswer(api.json);
  });
}

void RemoteSettings::OnConnectionAnswer(const std::optional<std::string>& answer) {
  if (!answer || *answer != "true") {
    ScreenObjects::Show(UpdatePanel, false);
    ScreenObjects::Show(NoInternetText, true);
    ScreenObjects::Show(MenuButtons, false);
    return;
  }
  FetchConfigs(GameSession::Of(GetWorld()).Api(), [self = engine::HandleOf(*this)] {
    if (RemoteSettings* settings = self.Get()) settings->DisplayStartOrUpdate();
  });
}

void RemoteSettings::DisplayStartOrUpdate() {
  const std::optional<VersionNumber> last = GetLastVersion(GameSession::Of(GetWorld()).Api());
  const std::optional<VersionNumber> mine = VersionNumber::Parse(engine::Device::Version());
  // Both versions must be known and the app's strictly lower: 1.3.0 against a published 1.4.0
  // brings the update panel, while equal versions, or one that does not parse, bring the menu.
  if (last && mine && *mine < *last) {
    ScreenObjects::Show(MenuButtons, false);
    if (engine::GameObject* checking = UpdatePanel ? UpdatePanel->Find("Text") : nullptr) checking->SetActive(false);
    if (PlayStoreButton)
      if (auto* badge = PlayStoreButton->GetComponent<engine::Image>()) badge->SetSpritePath(StoreBadge);
    ScreenObjects::Show(UpdatePanel, true);
    ScreenObjects::Show(PlayStoreButton, true);
    return;
  }
  ScreenObjects::Show(UpdatePanel, false);
  ScreenObjects::Show(MenuButtons, true);
}

}  // namespace game
