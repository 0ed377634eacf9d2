// The fixture of the progression rules: a fresh player, recording services and achievement checks that record
// what the rules report.
#pragma once

#include "engine/platform/error_log.h"
#include "game/core/achievement_checks.h"
#include "tests/game/progression/fake_achievement_checks.h"
#include "tests/game/support/recording_game_services.h"

namespace game::testing {

class ProgressionTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Session().UseAchievements(&Achievements);
    engine::ErrorLog::SetEchoToStderr(false);
    engine::ErrorLog::TakeRecent();
  }

  // Puts the token on a city of element, whose dungeon run started at startTimestamp (-1: no run).
  void StandInCityWithDungeon(Elements element, int32_t startTimestamp) {
    player().CurrentCity = City(2, {}, element);
    Dungeon dungeon;
    dungeon.Element = element;
    dungeon.StartTimestamp = startTimestamp;
    player().Dungeons.push_back(dungeon);
  }

  FakeAchievementChecks Achievements;
};

}  // namespace game::testing
