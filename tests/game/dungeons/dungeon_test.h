// The fixture of the dungeon rules: a fresh player standing in the Fire city with its dungeon, recording
// services and achievement checks, the virtual clock, and a catalogue with the Fire loot of tiers 1 to 6.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/core/global_datas.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/dungeons/dungeon_manager.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/records/enum_names.h"
#include "tests/game/progression/progression_test.h"
#include "tests/game/support/test_items.h"

namespace game::testing {

class DungeonTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::InstallClock(&Clock);
    for (int32_t tier = 1; tier <= 6; ++tier) {
      const std::string t = "T" + std::to_string(tier);
      Session().Catalogue().Database.push_back(
          MakeItem(1000 + tier, t + "_FIRE_SEED", ItemTypes::Seed, ItemSubtypes::Fire, tier, true));
      Session().Catalogue().Database.push_back(
          MakeItem(1100 + tier, t + "_FIRE", ItemTypes::Resource, ItemSubtypes::Fire, tier, true));
      Session().Catalogue().Database.push_back(
          MakeItem(1200 + tier, t + "_FIRE_COMPANION", ItemTypes::Companion, ItemSubtypes::Fire, tier, true));
    }
    StandInCityWithDungeon(Elements::Fire, -1);
    player().TutorialStep = 13;
    player().NbChestSlotsUnlocked = 20;
    player().DungeonPoints = 4;
    // Rules that forbid nothing the tests wear unless a test says so.
    dungeon().ArmorTypeForbidded = ArmorTypes::MediumShoulders;
    dungeon().WeaponTypeForbidded = WeaponTypes::CrossbowWeapon;
    dungeon().AttackType = ItemSubtypes::Heavy;
  }
  void TearDown() override {
    engine::InstallClock(nullptr);
    ProgressionTest::TearDown();
  }

  Dungeon& dungeon() { return player().Dungeons.front(); }

  // Puts an equipped piece in the chest.
  ItemData& Wear(const Item& item, int32_t power, Elements element = Elements::None, int32_t level = 0) {
    ItemData& entry = player().ChestItems.emplace_back(item, 1, power, element, level);
    entry.IsEquipped = true;
    return entry;
  }

  // Starts the test again from a fresh player, for tables of cases that each need one.
  void Fresh() {
    TearDown();
    StartNewSession();
    Achievements = FakeAchievementChecks();
    Services = RecordingGameServices();
    SetUp();
  }

  // One draw of RandomNumber(Min, Max), or of RandomIndex(Max + 1) when Index is set, and whether its value
  // suits the test.
  struct Draw {
    int32_t Min, Max;
    std::function<bool(int32_t)> Wanted;
    bool Index = false;
  };
  // Seeds the shared generator so that the next draws give suitable values, in order.
  static void NextDrawsAre(const std::vector<Draw>& draws) {
    for (uint32_t seed = 0; seed < 100'000; ++seed) {
      Utils::SeedRandom(seed);
      if (std::all_of(draws.begin(), draws.end(),
                      [](const Draw& d) {
                        const int32_t value = d.Index ? static_cast<int32_t>(Utils::RandomIndex(d.Max + 1))
                                                      : Utils::RandomNumber(d.Min, d.Max);
                        return d.Wanted(value);
                      }))
        return Utils::SeedRandom(seed);
    }
    FAIL() << "no seed gives the wanted draws";
  }
  static std::function<bool(int32_t)> Is(int32_t value) {
    return [value](int32_t drawn) { return drawn == value; };
  }
  static std::function<bool(int32_t)> IsNot(int32_t value) {
    return [value](int32_t drawn) { return drawn != value; };
  }

  // Starts a run now and lets it end.
  void RunToTheEnd() {
    ASSERT_TRUE(DungeonManager::ExploreDungeon(Session(), dungeon()));
    Clock.Advance(GlobalDatas::GetSecondsForDungeon(dungeon()));
    ASSERT_FALSE(DungeonManager::CheckRunEnd(dungeon()));
    ASSERT_EQ(dungeon().StartTimestamp, 0);
  }

  engine::VirtualClock Clock;
};

}  // namespace game::testing
