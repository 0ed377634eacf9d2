// What a player did just before closing the game reaches the server whole: a harvest, a first dungeon victory
// and a tutorial step done by opening a screen, each followed at once by the game's closing (the headless
// runner's Close, as a closed window). And no rule posts a save: each changes the record, the save goes only
// at the frame's end.
#include <functional>

#include "engine/ui/button.h"
#include "game/core/game_session.h"
#include "game/core/utils.h"
#include "game/records/save_document.h"
#include "game/ui/shop_manager.h"
#include "game/ui/world_services.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

class ClosingSaves : public WorldTest {
 public:  // the save points test hands these around as a table
  // The game's own services: a tutorial step reaches the record as it does in the game.
  void SetUp() override {
    WorldTest::SetUp();
    TheGamesServices.emplace(Session());
    Session().UseServices(&*TheGamesServices);
  }
  void Click(const std::string& path) { Object(path).GetComponent<engine::Button>()->Click(); }
  GameSession& Played() { return Session(); }  // for the table of save points

  // A returning player on a forest with an axe.
  void EnterOnForest() {
    Player saved = Returning(Cell(0, 13));
    saved.ChestItems.push_back(Entry("T1_WOOD_TOOL", 1, true));
    Enter(saved);
    const Cell forest = Session().Record().WoodsTiles.front();
    WorldManager::MovePlayer(Session(), forest.x, forest.y);
  }
  // A returning player on the Fire city whose first run there, at floor 1 level 6, ended while the game was
  // closed; the weapon worn wins it.
  void EnterWithAnEndedRun() {
    const City fire = WorldManager::Cities()[3];
    Player saved = Returning(fire.Position);
    saved.CurrentCity = fire;
    Dungeon run;
    run.Element = Elements::Fire;
    run.Level = 6;
    run.BestLevel = 6;
    run.AttackType = ItemSubtypes::Heavy;
    run.WeaponTypeForbidded = WeaponTypes::BowWeapon;
    run.StartTimestamp = Utils::GetTimestamp() - 100'000;
    saved.Dungeons = {run};
    ItemData weapon = Entry("T1_ONEHAND_WEAPON", 1, true);
    weapon.Power = 100'000;
    saved.ChestItems.push_back(weapon);
    Enter(saved);
    ASSERT_TRUE(Game().LoadScene("Dungeon"));
    Frames(1);
  }
  // A player whose next quest is opening the shop.
  void EnterBeforeTheShopQuest() {
    Player saved = Returning(Cell(0, 13));
    saved.TutorialStep = StepNumber(ShopManager::ShopQuestStep);
    Enter(saved);
  }
  void ExpectTheServerHoldsTheRecordInMemory() {
    const std::optional<Player> kept = ServerRecord();
    ASSERT_TRUE(kept);
    // As documents: the record's equality also weighs what no save holds.
    const std::string stored = WriteSaveDocument(*kept), inMemory = WriteSaveDocument(Session().Record());
    EXPECT_TRUE(stored == inMemory) << "the server's record differs from the game's:\n" << stored << "\n" << inMemory;
  }

  std::optional<WorldServices> TheGamesServices;  // the session's, made as the test starts
};

TEST_F(ClosingSaves, AHarvestJustBeforeClosingReachesTheServerWhole) {
  EnterOnForest();
  Run("press WorldCanvas/WoodButton\n");
  CloseGame();
  ASSERT_EQ(Session().Record().ActionPoints, 23) << "the harvest happened";
  ExpectTheServerHoldsTheRecordInMemory();
  EXPECT_EQ(ServerRecord()->NbHarvestsByType.at(SpecializationTypes::Wood), 1);
}

TEST_F(ClosingSaves, AFirstDungeonVictoryJustBeforeClosingReachesTheServerWhole) {
  EnterWithAnEndedRun();
  const int32_t crownsBefore = Session().Record().Crowns;
  Run("press DungeonCanvas/FinishButton\n");
  CloseGame();
  const Player& player = Session().Record();
  ASSERT_EQ(player.NbDungeonVictories, 1) << "the run was won";
  EXPECT_GT(player.Crowns, crownsBefore);
  const std::optional<Player> stored = ServerRecord();
  ASSERT_TRUE(stored);
  // The crowns, the floor, the chest place, the loot and the victory, and the run no longer waiting.
  EXPECT_EQ(stored->Crowns, player.Crowns);
  EXPECT_EQ(stored->Dungeons, player.Dungeons);
  EXPECT_EQ(stored->Dungeons[0].StartTimestamp, -1);
  EXPECT_EQ(stored->NbChestSlotsUnlocked, 21);
  EXPECT_EQ(stored->ChestItems, player.ChestItems);
  EXPECT_EQ(stored->NbDungeonVictories, 1);
  ExpectTheServerHoldsTheRecordInMemory();
}

TEST_F(ClosingSaves, ATutorialStepDoneByOpeningAScreenReachesTheServer) {
  EnterBeforeTheShopQuest();
  Run("scene Shop\nframes 1\n");
  CloseGame();
  ASSERT_TRUE(Session().Record().TutorialReward) << "opening the shop did the quest";
  ExpectTheServerHoldsTheRecordInMemory();
}

// The save points: right after each rule no save has started, the frame's end sends one carrying its result.
TEST_F(ClosingSaves, NoRulePostsASaveTheFrameEndSendsOne) {
  struct Case {
    const char* Name;
    std::function<void(ClosingSaves&)> Enter;
    std::function<void(ClosingSaves&)> Rule;
  };
  const Case cases[] = {
      {"harvest", &ClosingSaves::EnterOnForest, [](ClosingSaves& test) { test.Click("WorldCanvas/WoodButton"); }},
      {"dungeon result", &ClosingSaves::EnterWithAnEndedRun,
       [](ClosingSaves& test) { test.Click("DungeonCanvas/FinishButton"); }},
      {"tutorial step", &ClosingSaves::EnterBeforeTheShopQuest,
       [](ClosingSaves& test) { test.Played().Services().ValidQuestStep(ShopManager::ShopQuestStep); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Enter(*this);
    FinishSaves();
    const int64_t before = Session().Saves().SavesSent();
    const std::string stored = WriteSaveDocument(*ServerRecord());
    c.Rule(*this);
    EXPECT_EQ(Session().Saves().SavesSent(), before) << "a save left in the middle of the action";
    EXPECT_EQ(Session().Api().RequestsInFlight(), 0u);
    EXPECT_TRUE(WriteSaveDocument(Session().Record()) != stored) << "the rule changed the record";
    Session().AfterFrame();
    EXPECT_EQ(Session().Saves().SavesSent(), before + 1) << "the frame's end sends the change";
    FinishSaves();
    ExpectTheServerHoldsTheRecordInMemory();
    LeaveToMenu();
    FinishSaves();
  }
}

}  // namespace
}  // namespace game::testing
