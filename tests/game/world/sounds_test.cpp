// What the player hears, read through the headless runner's "dump sounds": the cue each action asks for as the
// player does it, none at all once muted on the options screen, and the loop of each place.
#include <rapidjson/document.h>

#include "engine/audio/audio.h"
#include "engine/platform/settings.h"
#include "game/crafting/craft_manager.h"
#include "game/progression/chest.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

constexpr Cell EarthCity(0, 14);

class Sounds : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Audio::Current().Follow(&engine::Settings::Current());  // as the client's start does
  }
  // Enters as a returning player holding entries, standing at cell, and forgets what start-up asked for.
  void EnterWith(const std::vector<ItemData>& entries, Cell at = Cell(0, 13)) {
    Player saved = Returning(at);
    saved.ChestItems = entries;
    Dungeon earth;
    earth.Element = Elements::Earth;
    earth.StartTimestamp = 0;  // a run's result waits
    saved.Dungeons = {earth};
    Enter(saved);
    Sounds::Dump();
  }
  void StandOnAForest() {
    const Cell forest = Session().Record().WoodsTiles.front();
    WorldManager::MovePlayer(Session(), forest.x, forest.y);
  }
  struct Heard {
    std::vector<std::string> Cues;
    std::string Music;
  };
  // "dump sounds": the cues asked for since the last dump and the place whose loop plays.
  Heard Dump() {
    rapidjson::Document dump;
    dump.Parse(Run("dump sounds\n").c_str());
    EXPECT_FALSE(dump.HasParseError());
    Heard heard;
    if (dump.HasParseError()) return heard;
    for (const auto& cue : dump["cues"].GetArray()) heard.Cues.emplace_back(cue.GetString());
    heard.Music = dump["music"].GetString();
    return heard;
  }
  using Cues = std::vector<std::string>;
};

TEST_F(Sounds, AHarvestAsksForItsCueAfterThePressesTap) {
  EnterWith({Entry("T1_WOOD_TOOL", 1, true)});
  StandOnAForest();
  Run("press WorldCanvas/WoodButton\n");
  EXPECT_EQ(Dump().Cues, (Cues{"Tap", "ChopWood"}));
}

TEST_F(Sounds, ARefusalAsksForTheRefusalCue) {
  EnterWith({Entry("T1_MINERAL_TOOL", 1, true)});  // no axe
  StandOnAForest();
  Run("press WorldCanvas/WoodButton\n");
  EXPECT_EQ(Dump().Cues, (Cues{"Tap", "Refuse"}));
}

TEST_F(Sounds, ACraftAsksForItsCueAndAnEnchantmentForItsElements) {
  EnterWith({});
  struct Case {
    Elements Element;
    int32_t Level;
    const char* Cue;
  };
  const Case cases[] = {{Elements::None, 0, "Craft"}, {Elements::Fire, 1, "EnchantFire"},
                        {Elements::Ice, 1, "EnchantIce"}, {Elements::Earth, 1, "EnchantEarth"}};
  for (const Case& craft : cases) {
    const Item item = CatalogueItem("T1_LIGHT_ARMOR");
    for (const RecipeEntry& entry :
         CraftManager::GetResourcesForCraft(Session(), item, craft.Element, craft.Level).Entries)
      Chest::AddItem(Session(), entry.Resource, entry.Count, 0, std::nullopt, 0);
    Session().Record().ActionPoints = 24;
    CraftManager::OnClickCraft(Session(), item, craft.Element, craft.Level, true);
    const Cues cues = Dump().Cues;
    ASSERT_FALSE(cues.empty()) << craft.Cue;
    EXPECT_EQ(cues.front(), craft.Cue);
  }
}

TEST_F(Sounds, AVictoryAsksForItsCueOnTheDungeonsLoop) {
  ItemData armour = Entry("T1_LIGHT_ARMOR", 1, true);
  armour.Power = 100;  // a first victory asks for little
  EnterWith({armour}, EarthCity);
  EXPECT_EQ(Dump().Music, "City");
  Run("press UICanvas/MenuBar/DungeonButton\nframes 30\n");
  EXPECT_EQ(Dump().Music, "Dungeon");
  Run("press DungeonCanvas/FinishButton\nframes 2\n");
  const Cues cues = Dump().Cues;
  ASSERT_GE(cues.size(), 2u);
  EXPECT_EQ(cues[0], "Tap");
  EXPECT_EQ(cues[1], "Victory");
}

TEST_F(Sounds, MutedOnTheOptionsScreenNothingIsAskedFor) {
  EnterWith({Entry("T1_WOOD_TOOL", 1, true)});
  EXPECT_EQ(Dump().Music, "World");
  Run("press UICanvas/MenuBar/OptionButton\nframes 30\npress OptionCanvas/MuteToggle\nframes 2\n");
  EXPECT_EQ(engine::Settings::Current().GetInt(engine::AudioLevels::MuteKey), 1);
  EXPECT_EQ(Dump().Cues, (Cues{"Tap", "Tap"})) << "the menu button, then the mute toggle itself";
  Run("press UICanvas/MenuBar/WorldButton\nframes 30\n");
  StandOnAForest();
  Run("press WorldCanvas/WoodButton\n");
  EXPECT_TRUE(Dump().Cues.empty());
  EXPECT_EQ(Session().Record().NbHarvestsByType.at(SpecializationTypes::Wood), 1) << "the harvest itself happened";
}

TEST_F(Sounds, TheMapPlaysTheCitysLoopInACityAndTheWorldsElsewhere) {
  EnterWith({});
  EXPECT_EQ(Dump().Music, "World");
  WorldManager::MovePlayer(Session(), EarthCity.x, EarthCity.y);
  Frames(1);
  EXPECT_EQ(Dump().Music, "City");
  Run("press UICanvas/MenuBar/CraftButton\nframes 30\n");
  EXPECT_EQ(Dump().Music, "City") << "the map's other screens keep the place's loop";
}

}  // namespace
}  // namespace game::testing
