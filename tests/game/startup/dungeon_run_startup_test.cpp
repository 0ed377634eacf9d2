// A dungeon run against the real server: one that ended while the game was closed is noticed when the world
// starts (the map's loader shows), finished on the dungeon screen's first frame, collected once, and the
// collected record reaches the server.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/net/api_connect.h"
#include "game/world/world_manager.h"
#include "tests/game/startup/startup_fixture.h"
#include "tests/game/support/test_items.h"

namespace game::testing {
namespace {

class DungeonRunStartup : public StartupTest {
 protected:
  void Click(const std::string& path) { Object(path).GetComponent<engine::Button>()->Click(); }
};

TEST_F(DungeonRunStartup, ARunThatEndedWhileTheGameWasClosedIsCollectedOnce) {
  Player saved;
  saved.DeviceUniqueIdentifier = Device;
  saved.TutorialStep = 13;
  saved.NbChestSlotsUnlocked = 20;
  // The token stands on the Fire city of the map, so start-up keeps it as the current city.
  saved.CurrentCity = WorldManager::Cities()[3];
  saved.WorldX = saved.CurrentCity->Position.x;
  saved.WorldY = saved.CurrentCity->Position.y;
  Dungeon fire;
  fire.Element = Elements::Fire;
  fire.AttackType = ItemSubtypes::Heavy;
  fire.WeaponTypeForbidded = WeaponTypes::BowWeapon;  // the one-handed weapon worn counts
  fire.StartTimestamp = Utils::GetTimestamp() - 10'000;  // longer ago than any floor-1 run lasts
  saved.Dungeons = {fire};
  ItemData& weapon = saved.ChestItems.emplace_back(OneHandWeapon(1), 1, 100, std::nullopt, 0);
  weapon.IsEquipped = true;
  PutServerRecord(saved);

  EnterWorld();
  // The test server's catalogue holds the Fire seed only; the rest of the Fire loot joins it.
  Session().Catalogue().Database.push_back(MakeItem(9001, "T1_FIRE", ItemTypes::Resource, ItemSubtypes::Fire, 1, true));
  Session().Catalogue().Database.push_back(
      MakeItem(9002, "T1_FIRE_COMPANION", ItemTypes::Companion, ItemSubtypes::Fire, 1, true));
  EXPECT_TRUE(Object("UICanvas/DungeonLoader").ActiveSelf()) << "the map shows the run under way";
  ASSERT_TRUE(Game().LoadScene("Dungeon"));
  Frames(1);
  EXPECT_EQ(Session().Record().Dungeons[0].StartTimestamp, 0);
  EXPECT_TRUE(Object("DungeonCanvas/FinishButton").ActiveInHierarchy());
  EXPECT_FALSE(Object("DungeonCanvas/ExplorationButton").ActiveInHierarchy());

  Click("DungeonCanvas/FinishButton");
  const Player collected = Session().Record();
  Click("DungeonCanvas/FinishButton");  // a second tap finds the result taken
  Frames(1);
  EXPECT_EQ(Session().Record(), collected);
  EXPECT_TRUE(Object("DungeonResultCanvas/ResultPanel").ActiveInHierarchy());
  EXPECT_FALSE(Object("UICanvas/DungeonLoader").ActiveSelf());

  // The first run a player can win is won: the next level, a chest place and a victory.
  const Dungeon& after = collected.Dungeons[0];
  EXPECT_EQ(after.StartTimestamp, -1);
  EXPECT_EQ(after.Level, 2);
  EXPECT_EQ(collected.NbChestSlotsUnlocked, 21);
  EXPECT_EQ(collected.NbDungeonVictories, 1);

  FinishSaves();
  Seconds(5.1);  // the periodic save
  FinishSaves();
  const std::optional<Player> stored = ServerRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Dungeons[0].StartTimestamp, -1);
  EXPECT_EQ(stored->Dungeons[0].Level, 2);
  EXPECT_EQ(stored->Crowns, collected.Crowns);
  EXPECT_EQ(stored->ChestItems.size(), collected.ChestItems.size());
}

}  // namespace
}  // namespace game::testing
