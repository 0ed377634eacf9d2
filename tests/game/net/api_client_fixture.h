// What the web API client's tests share: a client with its own stored settings and credential store in a
// temporary folder, a record reset around each test, and the error log read per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/file_credential_store.h"
#include "engine/platform/settings.h"
#include "game/net/api_connect.h"
#include "tests/game/support/temp_folder.h"
#include "tests/game/support/game_state_test.h"

namespace game::testing {

class ApiClientTest : public GameStateTest {
 protected:
  void SetUp() override;

  // A client of baseUrl with this key, for device; it keeps its secrets and run count in this test's folder.
  std::unique_ptr<ApiConnect> MakeClient(const std::string& baseUrl, const std::string& apiKey,
                                         const std::string& device);
  // A device identifier no other test uses.
  static std::string NewDevice();
  // Runs the client's request pump as the frame loop would, until every request has ended (each has a time
  // limit).
  static void FinishSaves(ApiConnect& client);
  // Starts a save of the test session's record to device's route.
  void Save(ApiConnect& client, const std::string& device);
  // The answer of a GET of route, started as the game starts its requests and stepped as the frame loop
  // would until it lands: the client's json then, none when the request failed.
  static std::optional<std::string> Fetch(ApiConnect& client, std::string route);
  // The "Datas" text of the same answer (see ReadDatasText): none when there is no answer, it is not a JSON
  // object, or "Datas" is absent or null.
  static std::optional<std::string> FetchDatas(ApiConnect& client, std::string route);
  // Everything written to the error log since the last call.
  static std::string LogSinceLastLook();

  tierlands::testing::TempFolder Local;
  engine::Settings LocalSettings = engine::Settings::Open(Local.Path());
  engine::FileCredentialStore Credentials{Local.Path()};
};

}  // namespace game::testing
