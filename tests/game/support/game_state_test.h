// The shared fixture of the game's tests: every game room's shared state (the catalogue, the player record, the
// web API client, the panels and screens of the start-up, the installed services and translations) is reset
// before and after each test, so a test that stops at a failed assertion leaves nothing to the next one. The
// game's fixtures derive from it; a room that gains shared state adds its reset to ResetGameState.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/localization_table.h"
#include "game/achievements/achievements_state.h"
#include "game/core/core_state.h"
#include "game/net/net_state.h"
#include "game/progression/progression_state.h"
#include "game/records/records_state.h"
#include "game/services/services_state.h"
#include "game/ui/ui_state.h"

namespace game::testing {

// Every room's reset, from the last room to the first, and no translation table installed.
inline void ResetGameState() {
  ServicesState::Reset();
  UiState::Reset();
  AchievementsState::Reset();
  ProgressionState::Reset();
  CoreState::Reset();
  NetState::Reset();
  RecordsState::Reset();
  engine::LocalizationTable::Install(nullptr);
}

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

}  // namespace game::testing
