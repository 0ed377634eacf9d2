// The shared fixture of the game's tests: each test plays in a game session of its own (the player record,
// the catalogue, the services, the achievement ladders, the screens' handles and the running world map start
// empty), and what stays one per process (the app's focus, the translations, the push provider, the sound, the
// shared generator) is reset before and after each test, so a test that stops at a failed assertion leaves
// nothing to the next one. The game's fixtures derive from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/platform/file_credential_store.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/push_notifications.h"
#include "engine/platform/settings.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/notifications/notifications_state.h"
#include "tests/game/support/temp_folder.h"

namespace game::testing {

// The seed the shared generator starts every test from: a test's draws never depend on the tests before it.
inline constexpr uint32_t TestSeed = 1;

// What stays one per process back to as the game starts, no translation table or push provider installed, the
// sound silent with nothing asked for, and the shared generator at TestSeed.
inline void ResetProcessState() {
  NotificationsState::Reset();
  engine::LocalizationTable::Install(nullptr);
  engine::PushNotifications::MakeCurrent(nullptr);
  engine::Audio::Current().Reset();
  Utils::SeedRandom(TestSeed);
}

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // The test's own session, with no server to speak to: every request of its web API client fails at once,
  // with that reason. Its client keeps its run count and secrets in a folder of the test's own.
  GameSession& Session() { return *OwnSession; }
  // Forgets the session for a new one, as a new player (for tables of cases that each need one).
  void StartNewSession() { OwnSession.emplace(MakeClient()); }

 private:
  std::unique_ptr<ApiConnect> MakeClient() {
    return std::make_unique<ApiConnect>(base::Error::Unavailable("the test's session has no server"), OwnSettings,
                                        OwnCredentials);
  }

  tierlands::testing::TempFolder OwnFolder;
  engine::Settings OwnSettings = engine::Settings::Open(OwnFolder.Path());
  engine::FileCredentialStore OwnCredentials{OwnFolder.Path()};
  std::optional<GameSession> OwnSession{std::in_place, MakeClient()};
};

}  // namespace game::testing
