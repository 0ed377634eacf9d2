// The shared fixture of the game's tests: every game room's shared state (the catalogue, the player record, the
// web API client, the panels and screens of the start-up, the installed services and translations) is reset
// before and after each test, so a test that stops at a failed assertion leaves nothing to the next one. The
// game's fixtures derive from it; a room that gains shared state adds its reset to ResetGameState.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/platform/localization_table.h"
#include "engine/platform/push_notifications.h"
#include "game/achievements/achievements_state.h"
#include "game/core/core_state.h"
#include "game/core/utils.h"
#include "game/crafting/crafting_state.h"
#include "game/dungeons/dungeons_state.h"
#include "game/notifications/notifications_state.h"
#include "game/progression/progression_state.h"
#include "game/records/records_state.h"
#include "game/ui/ui_state.h"
#include "game/world/world_state.h"

namespace game::testing {

// The seed the shared generator starts every test from: a test's draws never depend on the tests before it.
inline constexpr uint32_t TestSeed = 1;

// Every room's reset, from the last room to the first (companions and tutorial keep nothing shared), no
// translation table or push provider installed, the sound silent with nothing asked for, and the shared
// generator at TestSeed.
inline void ResetGameState() {
  UiState::Reset();
  NotificationsState::Reset();
  AchievementsState::Reset();
  DungeonsState::Reset();
  CraftingState::Reset();
  WorldState::Reset();
  ProgressionState::Reset();
  CoreState::Reset();
  RecordsState::Reset();
  engine::LocalizationTable::Install(nullptr);
  engine::PushNotifications::MakeCurrent(nullptr);
  engine::Audio::Current().Reset();
  Utils::SeedRandom(TestSeed);
}

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

}  // namespace game::testing
