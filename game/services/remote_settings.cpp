/*
 * Start's routine asks "check-internet"; its answer either stops at the no-connection text or
 * leads through FetchConfigs to DisplayStartOrUpdate. The version last received is held in one
 * static value, not in the component, so it outlives the screen and the static methods can read it
 * from anywhere. KeepConfig updates that value before the landed callback runs, which lets
 * DisplayStartOrUpdate see the fresh version.
 */
#include "game/services/remote_settings.h"

#include <rapidjson/document.h>

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/ui/image.h"
#include "game/net/api_connect.h"
#include "game/services/land_api_requests.h"
#include "game/services/screen_objects.h"

namespace game {

namespace {

// What the last answer from the server said: none until one arrives; an empty text when it had no version.
std::optional<std::string>& Received() {
  static std::optional<std::string> lastVersion;
  return lastVersion;
}
}  // namespace

// Tells two cases apart: none means the answer is not the server's, so the stored value stays,
// while an empty text means the server named no version, and that replaces an older value. For
// example, {"Origin":"server","last-version":"1.4.0"} gives "1.4.0", {"Origin":"server"} gives "",
// and an object without "Origin" gives none.
std::optional<std::string> RemoteSettings::LastVersionIn(std::string_view answer) {
  rapidjson::Document document;
  // The size is passed because a string_view need not end in a null character.
  document.Parse(answer.data(), answer.size());
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  const auto origin = document.FindMember("Origin");
  if (origin == document.MemberEnd() || !origin->value.IsString() || std::string_view(origin->value.GetString()) != "server")
    return std::nullopt;
  const auto version = document.FindMember("last-version");
  if (version == document.MemberEnd() || !version->value.IsString()) return std::string();
  return std::string(version->value.GetString(), version->value.GetStringLength());
}

void RemoteSettings::FetchConfigs(std::function<void()> landed) {
  ApiConnect::Instance().StartGet(Route, [landed = std::move(landed)] {
    // KeepConfig returns early when the request failed, and landed still runs, so a caller waiting
    // for the answer goes on with the version known before.
    KeepConfig(ApiConnect::Instance().json);
    if (landed) landed();
  });
}

void RemoteSettings::KeepConfig(const std::optional<std::string>& answer) {
  if (!answer) return;
  if (std::optional<std::string> lastVersion = LastVersionIn(*answer)) {
    Received() = std::move(lastVersion);
  } else {
    engine::ErrorLog::Write("remote configuration: the answer is not the server's configuration; the last one stays");
  }
}

std::optional<VersionNumber> RemoteSettings::GetLastVersion() {
  const std::optional<std::string>& text = Received();
  if (!text || text->empty()) return std::nullopt;
  return VersionNumber::Parse(*text);
}

void RemoteSettings::Start() { StartRoutine(CheckVersion()); }

engine::Routine RemoteSettings::CheckVersion() {
  // A world run left behind goes at the end of the menu's first frame, and every request in flight with it.
  co_await engine::NextFrame{};
  // The answers land between frames, while the menu keeps drawing: the screen may be gone by then.
  ApiConnect::Instance().StartGet("check-internet", [self = engine::HandleOf(*this)] {
    if (RemoteSettings* settings = self.Get()) settings->OnConnectionAnswer(ApiConnect::Instance().json);
  });
  // One routine serves both requests: the configuration request is started inside the first
  // answer's callback, so it is already under way when the loop next looks at the count.
  StartRoutine(LandApiRequests());
}

void RemoteSettings::OnConnectionAnswer(const std::optional<std::string>& answer) {
  if (!answer || *answer != "true") {
    ScreenObjects::Show(UpdatePanel, false);
    ScreenObjects::Show(NoInternetText, true);
    ScreenObjects::Show(SignInButton, false);
    return;
  }
  FetchConfigs([self = engine::HandleOf(*this)] {
    if (RemoteSettings* settings = self.Get()) settings->DisplayStartOrUpdate();
  });
}

void RemoteSettings::DisplayStartOrUpdate() {
  const std::optional<VersionNumber> last = GetLastVersion();
  const std::optional<VersionNumber> mine = VersionNumber::Parse(engine::Device::Version());
  // The update panel needs both versions to be known and the app's to be strictly older. An equal
  // version, or one that is missing or does not parse on either side, leads to the sign-in button.
  if (last && mine && *mine < *last) {
    ScreenObjects::Show(SignInButton, false);
    if (engine::GameObject* checking = UpdatePanel ? UpdatePanel->Find("Text") : nullptr) checking->SetActive(false);
    if (PlayStoreButton)
      if (auto* badge = PlayStoreButton->GetComponent<engine::Image>()) badge->SetSpritePath(StoreBadge);
    ScreenObjects::Show(UpdatePanel, true);
    ScreenObjects::Show(PlayStoreButton, true);
    return;
  }
  ScreenObjects::Show(UpdatePanel, false);
  ScreenObjects::Show(SignInButton, true);
}

void RemoteSettings::Reset() { Received().reset(); }

}  // namespace game
