// A new player through the twelve quests on the real screens against the real server, on the virtual clock:
// every action tapped as a player taps it (the runner's commands), the book opened from its button, each
// reward granted once when the book opens, and a waiting reward kept across a restart. The tutorial's marker
// points at what each step needs before it is pressed, and moves on once it is.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/ui/rect_geometry.h"
#include "game/progression/chest.h"
#include "game/records/enum_names.h"
#include "game/records/player.h"
#include "game/tutorial/tutorial_quests.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/item_slot.h"
#include "game/ui/tutorial/quest_targets.h"
#include "game/ui/world_services.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

constexpr const char* ChestContent = "ChestCanvas/ChestPanel/ChestScroll/ChestContent";
constexpr const char* CraftButton = "CraftPanelCanvas/CraftInfoPanel/ContentPanel/Button";

class TutorialJourneyTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    World.emplace(Session());
    Session().UseServices(&*World);  // the real book, info panel and chest behind the rules
  }

  // Runs runner lines with every command of the game; the test fails when one fails. Returns the dumps.
  std::string Play(const std::string& script) {
    std::string out, errors;
    EXPECT_EQ(RunScript(script, out, errors), 0) << script << errors;
    EXPECT_EQ(out.find("# "), std::string::npos) << "a tap found nothing to press:\n" << out;
    return out;
  }
  rapidjson::Document Dump(const std::string& what) {
    rapidjson::Document dump;
    dump.Parse(Play("dump " + what + "\n").c_str());
    EXPECT_FALSE(dump.HasParseError()) << what;
    return dump;
  }
  // Enters the world and closes what start-up shows in the info panel (the daily reward), as a player does.
  void Start() {
    EnterWorld();
    FinishSaves();
    Frames(2);
    CloseInfoPanel();
  }
  // A message over the craft screen's recipe card gives the card back, which a second tap closes.
  void CloseInfoPanel() {
    for (int tap = 0; tap < 2 && World->IsCanvasEnabled(GameServices::Canvas::InfoPanelCanvas); ++tap)
      Play("press InfoPanelCanvas/InfoPanel/CloseButton\nframes 1\n");
  }

  // Walks the token to target one tapped cell at a time, on the shortest way round the map's obstacles.
  void WalkTo(Cell target) {
    const Player& player = Session().Record();
    const Cell start(player.WorldX, player.WorldY);
    std::map<std::pair<int32_t, int32_t>, Cell> cameFrom{{{start.x, start.y}, start}};
    std::queue<Cell> open;
    open.push(start);
    while (!open.empty() && !cameFrom.count({target.x, target.y})) {
      const Cell at = open.front();
      open.pop();
      for (Cell next : FreeNeighbours(at))
        if (std::abs(next.x) < 60 && std::abs(next.y) < 60 && cameFrom.emplace(std::pair{next.x, next.y}, at).second)
          open.push(next);
    }
    ASSERT_TRUE(cameFrom.count({target.x, target.y})) << "no way to " << target.x << " " << target.y;
    std::vector<Cell> way;
    for (Cell at = target; !(at == start); at = cameFrom.at({at.x, at.y})) way.push_back(at);
    for (auto step = way.rbegin(); step != way.rend(); ++step)
      Play("tap-cell " + std::to_string(step->x) + " " + std::to_string(step->y) + "\nframes 1\n");
    ASSERT_EQ(Cell(player.WorldX, player.WorldY), target);
  }
  // Of cells, the one nearest the token as the crow flies.
  Cell Nearest(const std::vector<Cell>& cells) {
    const Player& player = Session().Record();
    Cell best = cells.front();
    auto distance = [&](Cell cell) { return std::abs(cell.x - player.WorldX) + std::abs(cell.y - player.WorldY); };
    for (Cell cell : cells)
      if (distance(cell) < distance(best)) best = cell;
    return best;
  }
  static std::string PlotOf(const City& city, int number) {
    return "WorldCanvas/FarmSlots/FarmSlot" + std::to_string((city.Id - 1) * 3 + number);
  }

  // Taps, as a finger does, the item slot under parentPath that shows the item of that name.
  void TapSlot(const std::string& parentPath, const std::string& itemName) {
    engine::GameObject& parent = Object(parentPath);
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      engine::GameObject& slot = *parent.Child(i);
      const ItemSlot* shown = slot.GetComponent<ItemSlot>();
      if (!slot.ActiveInHierarchy() || !shown || !shown->Item || shown->Item->Name != itemName) continue;
      const engine::Vector2 centre = engine::RectGeometry::Center(slot);
      ASSERT_EQ(Application().Interface().PressTargetAt(centre), &slot) << itemName << " is covered";
      Play("tap " + std::to_string(centre.X) + " " + std::to_string(centre.Y) + "\nframes 1\n");
      return;
    }
    FAIL() << parentPath << " shows no " << itemName;
  }
  // Opens the chest, taps the entry and presses the info panel's action ("Equip"), then closes the chest.
  void Equip(const std::string& itemName) {
    Play("press UICanvas/ChestButton\nframes 1\n");
    TapSlot(ChestContent, itemName);
    EXPECT_EQ(Play("dump text InfoPanelCanvas/InfoPanel/ActionButton/Text\n"), "Equip\n");
    Play("press InfoPanelCanvas/InfoPanel/ActionButton\nframes 1\n");
    ExpectMarker("ChestCanvas/ChestPanel/CloseButton");  // what comes next lies under the chest
    Play("press ChestCanvas/ChestPanel/CloseButton\nframes 1\n");
    const ItemData* entry = Chest::GetItemData(Session(), CatalogueItem(itemName));
    ASSERT_TRUE(entry && entry->IsEquipped) << itemName;
  }
  // Selects the recipe on the open craft screen and presses its button; closes the message of the craft.
  void Craft(const std::string& itemName) {
    Play("select-craft " + itemName + "\npress " + CraftButton + "\nframes 1\n");
    CloseInfoPanel();
  }
  bool CanCraft(const std::string& itemName) {
    rapidjson::Document dump;
    dump.Parse(Play("select-craft " + itemName + "\ndump craft\n").c_str());
    return dump["button"]["canCraft"].GetBool();
  }
  // The marker points at target (a path, or "cell X Y"), or at an element under it when target ends in "/".
  void ExpectMarker(const std::string& target) {
    Play("frames 1\n");
    const rapidjson::Document book = Dump("tutorial");
    ASSERT_TRUE(book["marker"].IsString()) << "no marker where " << target << " was expected";
    const std::string at = book["marker"].GetString();
    if (target.ends_with("/")) {
      EXPECT_TRUE(at.starts_with(target)) << at;
    } else {
      EXPECT_EQ(at, target);
    }
  }
  int32_t Units(const std::string& name) {
    const ItemData* entry = Chest::GetItemData(Session(), CatalogueItem(name));
    return entry ? entry->Nb : 0;
  }

  // The quest just done: its reward waits and the book button says so. Opening the book shows the reward
  // page and grants the quest table's reward, once; the next page is the next quest (and a reading page is
  // read through), then the book is closed.
  void ClaimReward(int32_t step) {
    SCOPED_TRACE("reward of quest " + std::to_string(step));
    ExpectMarker("UICanvas/Header/BookButton");
    rapidjson::Document before = Dump("tutorial");
    ASSERT_EQ(before["step"].GetInt(), step);
    ASSERT_TRUE(before["rewardWaiting"].GetBool());
    ASSERT_TRUE(before["buttons"]["bookOk"].GetBool());
    const Player was = Session().Record();
    std::map<std::string, int32_t> held;
    for (const QuestRewardSlot& slot : TutorialQuests::RewardSlots(step))
      if (slot.ItemName) held[*slot.ItemName] = Units(*slot.ItemName);

    Play("press UICanvas/Header/BookButton\nframes 2\n");
    rapidjson::Document after = Dump("tutorial");
    EXPECT_EQ(after["step"].GetInt(), step + 1);
    EXPECT_FALSE(after["rewardWaiting"].GetBool());
    EXPECT_STREQ(after["page"].GetString(), "reward");
    const Player& now = Session().Record();
    for (const QuestRewardSlot& slot : TutorialQuests::RewardSlots(step)) {
      const int32_t count = std::stoi(slot.Text);
      if (slot.ItemName) {
        EXPECT_EQ(Units(*slot.ItemName), held[*slot.ItemName] + count) << *slot.ItemName;
      } else if (slot.Template == "ItemSlotActionPoint") {
        EXPECT_EQ(now.ActionPoints, was.ActionPoints + count);
      } else if (slot.Template == "ItemSlotGold") {
        EXPECT_EQ(now.Crowns, was.Crowns + count);
      } else if (slot.Template == "ItemSlotDungeonPoint") {
        EXPECT_EQ(now.DungeonPoints, was.DungeonPoints + count);
      } else if (slot.Template == "ItemSlotChest") {
        EXPECT_EQ(now.NbChestSlotsUnlocked, was.NbChestSlotsUnlocked + count);
      }
    }
    if (step == TutorialQuests::NbTutorialSteps) return;

    Play("press UICanvas/BookPanel/NextButton\nframes 2\n");
    if (TutorialQuests::IsReadingStep(step + 1)) {
      EXPECT_EQ(Session().Record().TutorialStep, step + 1);
      Play("press UICanvas/BookPanel/NextButtonWithStep\nframes 2\n");
    }
    EXPECT_STREQ(Dump("tutorial")["page"].GetString(), "quest");
    Play("press UICanvas/BookPanel/CloseButton\nframes 1\n");
    // Opened again, the book shows the quest to do and grants nothing more.
    const Player granted = Session().Record();
    Play("press UICanvas/Header/BookButton\nframes 2\n");
    EXPECT_EQ(Session().Record(), granted);
    Play("press UICanvas/BookPanel/CloseButton\nframes 1\n");
  }

  std::optional<WorldServices> World;  // the session's, made as the test starts
};

TEST_F(TutorialJourneyTest, ANewPlayerPlaysEveryQuestOnTheScreensToTheAchievementsButton) {
  Start();
  rapidjson::Document book = Dump("tutorial");
  EXPECT_STREQ(book["book"].GetString(), "open") << "a new player meets the book open on its introduction";
  EXPECT_STREQ(book["page"].GetString(), "introduction");
  ASSERT_TRUE(book["buttons"]["nextWithStep"].GetBool());
  ExpectMarker("UICanvas/BookPanel/NextButtonWithStep");
  Play("press UICanvas/BookPanel/NextButtonWithStep\nframes 2\n");
  ExpectMarker("UICanvas/BookPanel/CloseButton");  // the first quest's city lies under the book
  Play("press UICanvas/BookPanel/CloseButton\nframes 1\n");
  ASSERT_EQ(Session().Record().TutorialStep, 1);

  // 1: a plot bought in the city next to the start.
  std::vector<Cell> cities;
  for (const City& city : WorldManager::Cities()) cities.push_back(city.Position);
  const Cell nearestCity = Nearest(cities);
  ExpectMarker("cell " + std::to_string(nearestCity.x) + " " + std::to_string(nearestCity.y));
  WalkTo(nearestCity);
  ASSERT_TRUE(Session().Record().CurrentCity);
  const City home = *Session().Record().CurrentCity;
  ExpectMarker(PlotOf(home, 1));
  Play("press " + PlotOf(home, 1) + "\nframes 1\n");
  ExpectMarker("InfoPanelCanvas/InfoPanel/ActionButton");
  Play("press InfoPanelCanvas/InfoPanel/ActionButton\nframes 1\n");
  ClaimReward(1);

  // 2: a seed of the rewards planted in it: the tutorial's seed ripens in 30 seconds.
  ExpectMarker(PlotOf(home, 1));
  Play("press " + PlotOf(home, 1) + "\nframes 1\npress InfoPanelCanvas/InfoPanel/ActionButton\nframes 1\n");
  ExpectMarker(std::string(ChestContent) + "/");
  std::string element(EnumName(home.Element));
  std::transform(element.begin(), element.end(), element.begin(), [](unsigned char c) { return std::toupper(c); });
  TapSlot(ChestContent, "T1_" + element + "_SEED");
  Play("press InfoPanelCanvas/InfoPanel/ActionButton\nframes 1\n");
  // The plot counts on the real clock: on a busy machine a second may pass between planting and looking.
  EXPECT_NEAR(Dump("world")["plots"][(home.Id - 1) * 3]["remaining"].GetInt(), 30, 1);
  ClaimReward(2);

  // 3: harvested when ripe.
  Play("advance 30\nframes 1\n");
  EXPECT_STREQ(Dump("world")["plots"][(home.Id - 1) * 3]["state"].GetString(), "ripe");
  Play("press " + PlotOf(home, 1) + "\nframes 1\n");
  CloseInfoPanel();
  ClaimReward(3);

  // 4: the Shop opened from the menu bar, the book opened back on the map.
  ExpectMarker("UICanvas/MenuBar/ShopButton");
  Play("press UICanvas/MenuBar/ShopButton\nframes 3\npress UICanvas/MenuBar/WorldButton\nframes 3\n");
  ClaimReward(4);

  // 5: the wood tool of the third reward equipped.
  ExpectMarker("UICanvas/ChestButton");
  Equip("T1_WOOD_TOOL");
  ClaimReward(5);

  // 6: wood cut with it in the nearest forest.
  std::vector<Cell> forests;
  const rapidjson::Document map = Dump("world");
  for (const auto& cell : map["forests"].GetArray()) forests.emplace_back(cell[0].GetInt(), cell[1].GetInt());
  const Cell mine = Nearest(WorldManager::Mines());  // the pickaxe's way
  ExpectMarker("cell " + std::to_string(mine.x) + " " + std::to_string(mine.y));
  WalkTo(Nearest(forests));
  ExpectMarker("WorldCanvas/WoodButton");
  Play("press WorldCanvas/WoodButton\nframes 1\n");
  CloseInfoPanel();

  // The reward waits through a restart: saved, the game left and started again, it is granted once.
  Seconds(6);
  FinishSaves();
  LeaveToMenu();
  Start();
  EXPECT_TRUE(Session().Record().TutorialReward) << "the flag came back with the record";
  ClaimReward(6);

  // 7: a resource refined on the craft screen.
  ExpectMarker("UICanvas/MenuBar/CraftButton");
  Play("press UICanvas/MenuBar/CraftButton\nframes 3\n");
  ExpectMarker("CraftCanvas/CraftScroll/CraftContent/");
  Craft("T1_WOOD");
  ClaimReward(7);

  // 8: the Player screen opened; 9 is read in the book.
  ExpectMarker("UICanvas/MenuBar/PlayerButton");
  Play("press UICanvas/MenuBar/PlayerButton\nframes 3\n");
  ClaimReward(8);

  // 10: a bow crafted, once the wood left is refined into what the rewards leave it short of.
  Play("press UICanvas/MenuBar/CraftButton\nframes 3\n");
  ASSERT_FALSE(CanCraft("T1_BOW_WEAPON"));
  Play("key escape\nframes 1\n");  // the card closed, back on the list
  ExpectMarker(std::string(QuestTargets::CraftList) + "/");
  {
    // No weapon can be made yet: the marker leads to a resource to refine that can be refined now.
    const std::string marked = Dump("tutorial")["marker"].GetString();
    EXPECT_TRUE(CraftScreenController::IsMarkedReady(Object(marked))) << marked;
  }
  for (int refine = 0; refine < 10 && !CanCraft("T1_BOW_WEAPON"); ++refine) Craft("T1_WOOD");
  ASSERT_TRUE(CanCraft("T1_BOW_WEAPON"));
  Craft("T1_BOW_WEAPON");
  ClaimReward(10);  // and 11 read

  // 12: the bow equipped and the home city's dungeon explored: the tutorial's run lasts 30 seconds.
  Play("press UICanvas/MenuBar/WorldButton\nframes 3\n");
  ExpectMarker("UICanvas/ChestButton");  // a run needs gear, and only a tool is worn
  Equip("T1_BOW_WEAPON");
  WalkTo(home.Position);
  ExpectMarker("WorldCanvas/CityPanel/DungeonButton");
  Play("press WorldCanvas/CityPanel/DungeonButton\nframes 3\n");
  ExpectMarker("DungeonCanvas/ExplorationButton");
  Play("press DungeonCanvas/ExplorationButton\nframes 2\n");
  EXPECT_EQ(Dump("dungeon")["timeLeft"].GetInt(), 30);
  // The last second of the run shows no time left; then the result is collected and read.
  Play("advance 31\nframes 2\npress DungeonCanvas/FinishButton\nframes 2\n");
  EXPECT_STREQ(Dump("dungeon")["state"].GetString(), "Idle");
  Play("press DungeonResultCanvas/ResultPanel/OkButton\nframes 2\n");
  ClaimReward(12);

  book = Dump("tutorial");
  EXPECT_EQ(book["step"].GetInt(), TutorialQuests::FinishedStep);
  EXPECT_FALSE(book["buttons"]["book"].GetBool());
  EXPECT_TRUE(book["buttons"]["achievements"].GetBool());
  EXPECT_TRUE(book["marker"].IsNull()) << "the tutorial is over";
  Seconds(6);
  FinishSaves();
  const std::optional<Player> saved = ServerRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->TutorialStep, TutorialQuests::FinishedStep);
  EXPECT_FALSE(saved->TutorialReward);
}

}  // namespace
}  // namespace game::testing
