#include "tests/game/net/api_client_fixture.h"

#include <unistd.h>

#include <thread>

#include "engine/platform/error_log.h"
#include "game/net/datas_text.h"
#include "game/records/player.h"
#include "game/records/save_document.h"

namespace game::testing {

void ApiClientTest::SetUp() {
  GameStateTest::SetUp();
  engine::ErrorLog::TakeRecent();
}

std::unique_ptr<ApiConnect> ApiClientTest::MakeClient(const std::string& baseUrl, const std::string& apiKey,
                                                      const std::string& device) {
  ApiConfig config;
  config.BaseUrl = baseUrl;
  config.ApiKey = apiKey;
  config.DeviceId = device;
  config.RequestTimeLimit = std::chrono::seconds(10);
  return std::make_unique<ApiConnect>(config, LocalSettings, Credentials);
}

std::string ApiClientTest::NewDevice() {
  static int made = 0;
  return "net-test-" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

void ApiClientTest::FinishSaves(ApiConnect& client) {
  while (client.RequestsInFlight() > 0) {
    client.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a frame's worth of other work
  }
}

void ApiClientTest::Save(ApiConnect& client, const std::string& device) {
  client.StartSave(device, WriteSaveDocument(Session().Record()), [](const HttpResponse&) {});
}

std::optional<std::string> ApiClientTest::Fetch(ApiConnect& client, std::string route) {
  bool landed = false;
  client.StartGet(std::move(route), [&landed] { landed = true; });
  while (!landed && client.RequestsInFlight() > 0) {
    client.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(landed) << "the GET's callback never ran";
  return client.json;
}

std::optional<std::string> ApiClientTest::FetchDatas(ApiConnect& client, std::string route) {
  const std::optional<std::string> answer = Fetch(client, std::move(route));
  return answer ? ReadDatasText(*answer) : std::nullopt;
}

std::string ApiClientTest::LogSinceLastLook() {
  std::string all;
  for (const auto& line : engine::ErrorLog::TakeRecent()) all += line + "\n";
  return all;
}

}  // namespace game::testing
