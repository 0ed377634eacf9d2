#include "game/services/remote_settings.h"

#include <rapidjson/document.h>

#include <charconv>
#include <cmath>

#include "engine/platform/error_log.h"
#include "game/net/api_connect.h"

namespace game {

namespace {
// What the last answer from the server said: none until one arrives; an empty text when it had no version.
std::optional<std::string>& Received() {
  static std::optional<std::string> lastVersion;
  return lastVersion;
}
}  // namespace

std::optional<std::string> RemoteSettings::LastVersionIn(std::string_view answer) {
  rapidjson::Document document;
  document.Parse(answer.data(), answer.size());
  if (document.HasParseError() || !document.IsObject()) return std::nullopt;
  const auto origin = document.FindMember("Origin");
  if (origin == document.MemberEnd() || !origin->value.IsString() || std::string_view(origin->value.GetString()) != "server")
    return std::nullopt;
  const auto version = document.FindMember("last-version");
  if (version == document.MemberEnd() || !version->value.IsString()) return std::string();
  return std::string(version->value.GetString(), version->value.GetStringLength());
}

void RemoteSettings::FetchConfigs() {
  const std::optional<std::string> answer = ApiConnect::Instance().Call(Route, true);
  if (!answer) return;  // the client has logged why
  if (std::optional<std::string> lastVersion = LastVersionIn(*answer)) {
    Received() = std::move(lastVersion);
  } else {
    engine::ErrorLog::Write("remote configuration: the answer is not the server's configuration; the last one stays");
  }
}

double RemoteSettings::GetLastVersion() {
  const std::optional<std::string>& text = Received();
  if (!text || text->empty()) return 0;
  double version = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(version)) return 0;
  return version;
}

void RemoteSettings::Reset() { Received().reset(); }

}  // namespace game
