#include "tests/game/net/api_client_fixture.h"

#include <unistd.h>

#include <thread>

#include "engine/platform/error_log.h"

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
  while (client.SavesInFlight() + client.ChecksInFlight() > 0) {
    client.PollSaves();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a frame's worth of other work
  }
}

std::string ApiClientTest::LogSinceLastLook() {
  std::string all;
  for (const auto& line : engine::ErrorLog::TakeRecent()) all += line + "\n";
  return all;
}

}  // namespace game::testing
