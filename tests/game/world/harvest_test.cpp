// Harvesting on the map, pressed as a player presses the harvest buttons: the whole road of a wood harvest
// to the server, the refusals in their order, the tool's wear and breakage, the enchantment bonuses at their
// thresholds, the lower-tier drop and the chest's last place.
#include <algorithm>
#include <set>
#include <utility>

#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/world/world_manager.h"
#include "game/world/world_run.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

// These tests drive a harvest from the button press to its effects on the live player record. Each
// one enters the world with a prepared saved player, puts that player on a resource cell, presses
// the button through the runner's script, then compares the record, the chest and the texts or
// messages shown. The parameterised suites derive from the same fixture, so they share its set-up
// and chest lookups. Changes to the live record and the choice of random seed come after entering
// and before the press.
class Harvesting : public WorldTest {
 protected:
  // Enters as a returning player holding tool (equipped) and stands on one of the player's forests.
  void StandOnForestWith(const ItemData& tool, int32_t chestPlaces = 20) {
    Player saved = Returning(Cell(0, 13));
    saved.NbChestSlotsUnlocked = chestPlaces;
    saved.ChestItems.push_back(tool);
    Enter(saved);
    // The forest is read from the session's record, so Enter has to come first; the move must
    // follow so that the player stands on that cell when the button is pressed.
    const Cell forest = Session().Record().WoodsTiles.front();
    WorldManager::MovePlayer(Session(), forest.x, forest.y);
    // Later checks compare the whole list of floating texts or count in it, so anything shown
    // while entering or moving must be gone.
    Services.FloatingTexts.clear();
  }
  void PressWood() { Run("press WorldCanvas/WoodButton\n"); }
  // A resource with no chest entry counts as 0, which lets a test expect 0 units without handling
  // null.
  int32_t Units(const std::string& name) {
    const ItemData* entry = Chest::GetItemData(Session(), CatalogueItem(name));
    return entry ? entry->Nb : 0;
  }
  // Null when no wood tool is equipped: the breakage test relies on that, while tests that read
  // Durability expect the tool to survive.
  ItemData* Tool() { return Chest::GetItemTypeEquipped(Session(), ItemTypes::Tool, ItemSubtypes::Wood); }
};

TEST_F(Harvesting, AWoodHarvestTravelsTheWholeRoadToTheServer) {
  StandOnForestWith(Entry("T1_WOOD_TOOL", 1, true));
  Player& player = Session().Record();
  // Copied before the press, because the harvest moves the forest and the old cell is needed
  // afterwards to show that it left the list.
  const Cell harvested(player.WorldX, player.WorldY);
  ASSERT_TRUE(Object("WorldCanvas/WoodButton").ActiveSelf()) << "a forest shows the wood button";

  PressWood();
  EXPECT_EQ(player.ActionPoints, 23);
  EXPECT_EQ(Units("T1_WOOD_BASE"), 1);
  EXPECT_EQ(Tool()->Durability, 19);
  EXPECT_EQ(player.SpecializationsXp.at(SpecializationTypes::Wood), 18);
  EXPECT_EQ(player.NbHarvestsByType.at(SpecializationTypes::Wood), 1);
  EXPECT_EQ(Services.FloatingTexts, (std::vector<std::string>{"Specialization Wood +18 XP", "+1 Wood T1"}));
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{6});
  // The forest went elsewhere and the button stays hidden until the next move.
  EXPECT_EQ(player.WoodsTiles.size(), 8u);
  EXPECT_EQ(std::count(player.WoodsTiles.begin(), player.WoodsTiles.end(), harvested), 0);
  EXPECT_FALSE(Object("WorldCanvas/WoodButton").ActiveSelf());

  // Time passes and the saves are finished before the server's copy is read, so the checks below
  // compare stored data and not the session's own memory.
  Seconds(6);
  FinishSaves();
  std::optional<Player> stored = ServerRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ActionPoints, 23);
  EXPECT_EQ(stored->WoodsTiles, player.WoodsTiles);
  // A copy, so that the comparison after re-entering does not go through a reference taken from
  // the earlier session.
  const std::vector<Cell> forests = player.WoodsTiles;

  LeaveToMenu();
  EnterWorld();
  EXPECT_EQ(Session().Record().WoodsTiles, forests) << "the forests come back where they were";
  EXPECT_EQ(Units("T1_WOOD_BASE"), 1);
}

struct RefusalCase {
  const char* Name;
  int32_t ActionPoints;
  bool WithTool;
  int32_t ChestPlaces;  // the tool takes one
  const char* Message;
};

class HarvestRefusals : public Harvesting, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HarvestRefusals, TheFirstRefusalSpeaksAndNothingChanges) {
  const RefusalCase& given = GetParam();
  // Without an axe the player still gets a mineral tool, so one entry is in the chest either way
  // and a chest of 1 place is full in every row.
  StandOnForestWith(given.WithTool ? Entry("T1_WOOD_TOOL", 1, true) : Entry("T1_MINERAL_TOOL", 1, true),
                    given.ChestPlaces);
  Player& player = Session().Record();
  player.ActionPoints = given.ActionPoints;
  // A full copy taken after the action points are set; comparing whole records catches a change in
  // any compared field, not just points or chest.
  const Player before = player;
  Services.Messages.clear();

  PressWood();
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0], given.Message);
  EXPECT_EQ(Session().Record(), before);
  EXPECT_TRUE(Object("WorldCanvas/WoodButton").ActiveSelf());
}

// Each row drops one obstacle from the row before: three apply, then two, then one. The message
// expected is that of the first remaining obstacle, which pins the order: action points, tool,
// chest space.
INSTANTIATE_TEST_SUITE_P(
    InOrder, HarvestRefusals,
    ::testing::Values(
        RefusalCase{"NoPointNoToolFullChest", 0, false, 1,
                    "You have no action points left. More come back over time."},
        RefusalCase{"NoToolFullChest", 5, false, 1, "Equip an axe to cut wood here."},
        RefusalCase{"FullChest", 5, true, 1, "Your chest is full. Sell or use some items to make room."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Harvesting, ABreakingToolYieldsAndItsIceBonusMendsNothing) {
  ItemData tool = Entry("T1_WOOD_TOOL", 1, true, Elements::Ice, 7);  // 7 x 15 %: the bonus always fires
  // One point is left, so this single harvest uses the tool up.
  tool.Durability = 1;
  StandOnForestWith(tool);

  PressWood();
  EXPECT_EQ(Tool(), nullptr) << "the tool left the chest";
  EXPECT_EQ(Units("T1_WOOD_BASE"), 1);
  // The exact list also proves that no Ice text appears, although a threshold of 105 covers every
  // draw from 1 to 100.
  EXPECT_EQ(Services.FloatingTexts,
            (std::vector<std::string>{"Specialization Wood +18 XP", "Your tool broke!", "+1 Wood T1"}));
}

// Text is filled in for rows that do not fire too, since the test then checks that it is absent.
struct BonusCase {
  const char* Name;
  Elements Element;
  int32_t Draw;      // the chance drawn from 1 to 100
  bool Fires;
  const char* Text;  // the floating text of the bonus
};

class EnchantBonus : public Harvesting, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(EnchantBonus, FiresUpToItsThresholdOnly) {
  const BonusCase& given = GetParam();
  StandOnForestWith(Entry("T1_WOOD_TOOL", 1, true, given.Element, 1));
  Player& player = Session().Record();
  // A Lightning bonus then draws its extra resources: 2 here.
  SeedSoThat([&] {
    // The draws must be made here in the order the harvest makes them: chance first, then the
    // amount for a Lightning bonus that fires. LightningAt10 needs 10 followed by 2; LightningAt11
    // needs only 11.
    return Utils::RandomNumber(1, 100) == given.Draw &&
           (given.Element != Elements::Lightning || !given.Fires || Utils::RandomNumber(1, 2) == 2);
  });
  PressWood();

  const bool shown = std::count(Services.FloatingTexts.begin(), Services.FloatingTexts.end(), given.Text) == 1;
  EXPECT_EQ(shown, given.Fires);
  EXPECT_EQ(Services.FloatingTexts.back(), "+1 Wood T1") << "the gain always reads +1";
  // Each element shows in a different value: Fire adds 9 to 18 XP for 27, Ice gives back the worn
  // point (19 to 20), Lightning adds 2 units to 1 for 3, and Earth returns the point spent (23 to
  // 24).
  switch (given.Element) {
    case Elements::Fire:
      EXPECT_EQ(player.SpecializationsXp.at(SpecializationTypes::Wood), given.Fires ? 27 : 18);
      break;
    case Elements::Ice: EXPECT_EQ(Tool()->Durability, given.Fires ? 20 : 19); break;
    case Elements::Lightning: EXPECT_EQ(Units("T1_WOOD_BASE"), given.Fires ? 3 : 1); break;
    case Elements::Earth: EXPECT_EQ(player.ActionPoints, given.Fires ? 24 : 23); break;
    case Elements::None: break;
  }
}

// The tools are level 1, and each pair straddles the limit: a draw equal to it still fires, one
// higher does not. Ice has 15, the others 10.
INSTANTIATE_TEST_SUITE_P(
    AtAndAboveThreshold, EnchantBonus,
    ::testing::Values(BonusCase{"FireAt10", Elements::Fire, 10, true, "Enchantment bonus: Specialization Wood +9 XP"},
                      BonusCase{"FireAt11", Elements::Fire, 11, false, "Enchantment bonus: Specialization Wood +9 XP"},
                      BonusCase{"IceAt15", Elements::Ice, 15, true, "Enchantment bonus: +1 Durability"},
                      BonusCase{"IceAt16", Elements::Ice, 16, false, "Enchantment bonus: +1 Durability"},
                      BonusCase{"LightningAt10", Elements::Lightning, 10, true,
                                "Enchantment bonus: +2 extra resources"},
                      BonusCase{"LightningAt11", Elements::Lightning, 11, false,
                                "Enchantment bonus: +2 extra resources"},
                      BonusCase{"EarthAt10", Elements::Earth, 10, true, "Enchantment bonus: +1 action point"},
                      BonusCase{"EarthAt11", Elements::Earth, 11, false, "Enchantment bonus: +1 action point"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct DropCase {
  const char* Name;
  const char* Tool;
  int32_t Draw;             // the drop's draw from 0 to 100 (not drawn for a tier-1 tool)
  int32_t ChestEntriesBefore;  // the tool included, of 20 places
  int32_t LowerUnits;       // T1_WOOD_BASE after the harvest
};

class LowerTierDrop : public Harvesting, public ::testing::WithParamInterface<DropCase> {};

TEST_P(LowerTierDrop, FallsAt39AndNeverTakesTheGainsPlace) {
  const DropCase& given = GetParam();
  StandOnForestWith(Entry(given.Tool, 1, true));
  Player& player = Session().Record();
  // Counting starts at 1 because the tool already holds a place: 19 entries means 18 fillers. They
  // are mineral tools, so they never count as wood units.
  for (int32_t filler = 1; filler < given.ChestEntriesBefore; ++filler)
    player.ChestItems.push_back(Entry("T1_MINERAL_TOOL"));
  SeedSoThat([&] { return Utils::RandomNumber(0, 100) == given.Draw; });

  PressWood();
  EXPECT_EQ(Units("T1_WOOD_BASE"), given.LowerUnits);
  EXPECT_LE(static_cast<int32_t>(player.ChestItems.size()), player.NbChestSlotsUnlocked);
  // Wrapped in a std::string so that the text is compared, not two pointers.
  if (std::string(given.Tool) == "T2_WOOD_TOOL") {
    EXPECT_EQ(Units("T2_WOOD_BASE"), 1);
  }
}

// With 18 of 20 places taken, the gain and the drop both fit. With 19 taken the gain uses the last
// place, so the same draw of 39 yields no lower unit. For the tier-1 tool the single unit is the
// harvest's own gain.
INSTANTIATE_TEST_SUITE_P(
    Draws, LowerTierDrop,
    ::testing::Values(DropCase{"At39", "T2_WOOD_TOOL", 39, 1, 1}, DropCase{"At40", "T2_WOOD_TOOL", 40, 1, 0},
                      DropCase{"NeverForTier1", "T1_WOOD_TOOL", 0, 1, 1},
                      DropCase{"TwoPlacesLeft", "T2_WOOD_TOOL", 39, 18, 1},
                      DropCase{"OnePlaceLeftGoesToTheGain", "T2_WOOD_TOOL", 39, 19, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Harvesting, ManyHarvestsKeepEightDistinctForestsOnTemplateCells) {
  ItemData tool = Entry("T1_WOOD_TOOL", 1, true);
  // Durability here and action points below are set well above what 40 harvests use, so neither
  // runs out midway.
  tool.Durability = 1000;
  StandOnForestWith(tool);
  Player& player = Session().Record();
  player.ActionPoints = 100;
  // Built once before the first harvest from the run's template positions and the forests already
  // placed, so every later cell is checked against a fixed set.
  const std::set<std::pair<int32_t, int32_t>> pool = [this] {
    std::set<std::pair<int32_t, int32_t>> cells;
    for (Cell cell : WorldRun::Of(Session()).woodsTilesPositions) cells.insert({cell.x, cell.y});
    for (Cell cell : Session().Record().WoodsTiles) cells.insert({cell.x, cell.y});
    return cells;
  }();

  for (int harvest = 0; harvest < 40; ++harvest) {
    // The index walks round the list, 0 to 7 and again, so different entries get replaced. The
    // cell is copied because the press changes the list.
    const Cell forest = player.WoodsTiles[static_cast<size_t>(harvest) % player.WoodsTiles.size()];
    WorldManager::MovePlayer(Session(), forest.x, forest.y);
    PressWood();
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (Cell cell : player.WoodsTiles) {
      distinct.insert({cell.x, cell.y});
      EXPECT_TRUE(pool.contains({cell.x, cell.y})) << cell.x << " " << cell.y << " is no template cell";
      EXPECT_EQ(std::count(player.HuntsTiles.begin(), player.HuntsTiles.end(), cell), 0);
    }
    // Eight distinct cells means that a moved forest never landed on another one; the assertion
    // stops the loop at the first harvest that breaks this.
    ASSERT_EQ(distinct.size(), 8u) << "after harvest " << harvest;
    EXPECT_EQ(std::count(player.WoodsTiles.begin(), player.WoodsTiles.end(), forest), 0);
  }
  // The tool is tier 1 and has no enchantment, so neither a lower-tier drop nor a bonus adds
  // units: 40 harvests give exactly 40.
  EXPECT_EQ(Units("T1_WOOD_BASE"), 40);
}

// The player enters already standing on the mine. Unlike the wood button, which stays hidden until
// the next move, this one must be active after the harvest with no move in between.
TEST_F(Harvesting, AMineralHarvestShowsTheMineButtonAgainAtOnce) {
  Player saved = Returning(Cell(11, 19));
  saved.ChestItems.push_back(Entry("T3_MINERAL_TOOL", 1, true));
  Enter(saved);
  ASSERT_TRUE(Object("WorldCanvas/MineButton").ActiveSelf());
  Run("press WorldCanvas/MineButton\n");
  EXPECT_EQ(Units("T3_MINERAL_BASE"), 1);
  EXPECT_TRUE(Object("WorldCanvas/MineButton").ActiveSelf());
  EXPECT_EQ(Session().Record().WorldX, 11);
}

}  // namespace
}  // namespace game::testing
