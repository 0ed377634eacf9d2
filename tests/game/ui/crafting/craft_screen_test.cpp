// The craft screen on a new player's record from a real server: the list, the craft panel and its grid, the
// enchantment choice, crafting from the button, and the type filters remembered across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/world.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/item_database.h"
#include "game/crafting/craft_manager.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/progression/translation.h"
#include "game/records/enum_names.h"
#include "game/ui/crafting/craft_screen_controller.h"
#include "game/ui/global_datas_component.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

// Runs the craft screen against a server process that serves the game's full catalogue, driving it
// by taps, toggles, dropdowns and script commands. A test first enters the world, then loads the
// Craft scene, whose controller becomes reachable through Handles().Craft; the helpers below
// depend on that order. Results are read from several sides: the slots of the list, the
// controller's Drawn() state, the chest in the session's record, the messages collected by
// Services and, for saving, the record held by the server. Reloading the scene or returning to the
// menu is how the tests tell what is remembered from what is not.
class CraftScreenTest : public testing::StartupTest {
 protected:
  // The server serves the game's own catalogue, so every recipe finds its resources.
  void SetUp() override {
    // The base fixture comes first because the process started below uses its ServerDir. The
    // client connects last, once the server with this catalogue has taken its place.
    StartupTest::SetUp();
    Server = std::make_unique<server::testing::ServerProcess>(
        ServerDir->Path(),
        std::vector<std::string>{"--catalogue", TIERLANDS_DATA_DIR "/catalogue.json", "--access-log", "off"});
    ConnectTo(ServerUrl());
  }
  void OpenCraft() {
    // An ASSERT that fails here leaves only this helper, since GoogleTest's fatal checks return
    // from the function they stand in. The later checks depend on the scene having loaded.
    ASSERT_TRUE(Game().LoadScene("Craft")) << "the craft screen does not load";
    Frames(2);
    ASSERT_TRUE(Handles().Craft) << "the craft screen has no controller";
  }
  void EnterWorldAndCraft() {
    EnterWorld();
    Frames(10);
    OpenCraft();
  }
  // Looks the controller up at each call instead of keeping a reference, because loading the scene
  // again brings another controller. It may be called only after OpenCraft has succeeded.
  CraftScreenController& Screen() { return *Handles().Craft.Get(); }
  // Names come in the order of the children, which is the order on screen, so tests can compare
  // order as well as content. Hidden children and slots without an item are left out.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (engine::GameObject* child : Screen().CraftContent->Children()) {
      const auto* slot = child->GetComponent<ItemSlot>();
      if (child->ActiveSelf() && slot && slot->Item) names.push_back(slot->Item->Name);
    }
    return names;
  }
  // A finger lifted from the list's slot of the item, as a tap ends.
  void TapListSlot(const std::string& name) {
    engine::GameObject* slot = Screen().ListSlot(name);
    ASSERT_NE(slot, nullptr) << name << " is not listed";
    // The handler is called directly, so this tap lands even if something covers the slot. Tests
    // about covering use the runner's press command instead.
    slot->GetComponent<ItemSlot>()->OnPointerUp(engine::PointerEvent{});
    Frames(1);
  }
  void PressCraft() {
    // Invokes the click's listeners without asking whether the button is dimmed or covered, which
    // lets a test craft without the resources and see the refusal.
    Screen().CraftButton->GetComponent<engine::Button>()->OnClick.Invoke();
    Frames(1);
  }
  // Each text is the amount held over the amount needed, such as 12/17, in the order of the
  // recipe's entries.
  std::vector<std::string> RecipeSlotTexts() {
    std::vector<std::string> texts;
    for (engine::GameObject* child : Screen().CraftInfoContentPanel->Children()) {
      const auto* slot = child->GetComponent<ItemSlot>();
      if (child->ActiveSelf() && slot) texts.push_back(slot->Text->GetComponent<engine::Text>()->Content());
    }
    return texts;
  }
  bool EmptyRecipeTextShown() {
    // The text sits on the content panel itself, beside the slots that are its children, and is
    // enabled when the recipe needs no resource.
    return Screen().CraftInfoContentPanel->GetComponent<engine::Text>()->Enabled();
  }
  void HoldAll(const Recipe& recipe) {
    for (const RecipeEntry& entry : recipe.Entries)
      Chest::AddItem(Session(), entry.Resource, entry.Count, 0, std::nullopt, 0);
  }
  // The name must exist in the catalogue, as the lookup's result is dereferenced unchecked. The
  // item is returned as a copy.
  Item Named(const std::string& name) { return *ItemDatabase::GetItemByName(Session().Catalogue(), name); }
};

TEST_F(CraftScreenTest, ANewPlayerCraftsATierOneToolThenARefinedGood) {
  EnterWorldAndCraft();
  const std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 25u) << "every tier-1 recipe and nothing above";
  for (const std::string& name : listed) {
    EXPECT_EQ(name.rfind("T1_", 0), 0u) << name;
    // Tier-1 tools have empty recipes, so they are what a new player with no resources can craft;
    // the other listed recipes must be dimmed and unmarked.
    const bool tool = name.ends_with("_TOOL");
    EXPECT_EQ(CraftScreenController::IsDimmed(*Screen().ListSlot(name)), !tool) << name;
    EXPECT_EQ(CraftScreenController::IsMarkedReady(*Screen().ListSlot(name)), tool) << name << ": marked, not only bright";
  }

  TapListSlot("T1_MINERAL_TOOL");
  ASSERT_TRUE(Screen().CraftInfoPanel->ActiveSelf());
  EXPECT_TRUE(EmptyRecipeTextShown());
  EXPECT_TRUE(RecipeSlotTexts().empty());
  EXPECT_TRUE(Screen().Drawn()->CanCraft);
  PressCraft();

  EXPECT_EQ(Services.Messages.back(), Translation("CraftSuccess") + "\n\n");
  EXPECT_NE(Chest::GetItemData(Session(), Named("T1_MINERAL_TOOL")), nullptr);
  EXPECT_EQ(Session().Record().ActionPoints, 19);
  // Time passes and pending saves finish before the record is fetched, so the checks below see
  // what reached the server and not the session's own copy.
  Seconds(6);
  FinishSaves();
  const std::optional<Player> saved = ServerRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ActionPoints, 19);
  ASSERT_FALSE(saved->ChestItems.empty());
  EXPECT_EQ(saved->ChestItems.back().Item.Name, "T1_MINERAL_TOOL");

  // A harvested base resource makes the refined good craftable: the list undims it once redrawn.
  Chest::AddItem(Session(), "T1_MINERAL_BASE", 1, 0, std::nullopt, 0);
  Screen().GenerateCraftPanel(ItemTypes::All);
  Frames(1);
  ASSERT_NE(Screen().ListSlot("T1_MINERAL"), nullptr);
  EXPECT_FALSE(CraftScreenController::IsDimmed(*Screen().ListSlot("T1_MINERAL")));
  EXPECT_TRUE(CraftScreenController::IsMarkedReady(*Screen().ListSlot("T1_MINERAL")));
  TapListSlot("T1_MINERAL");
  EXPECT_EQ(RecipeSlotTexts(), std::vector<std::string>{"1/1"});
  PressCraft();
  // One base resource makes two refined goods. The base is used up, and its entry leaves the chest
  // instead of staying with a count of zero, hence the null below.
  EXPECT_EQ(Chest::GetItemData(Session(), Named("T1_MINERAL"))->Nb, 2);
  EXPECT_EQ(Chest::GetItemData(Session(), Named("T1_MINERAL_BASE")), nullptr);
  // The whole list is compared, so the two crafts together must have reported exactly one quest
  // step.
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{7});
  EXPECT_TRUE(Screen().CraftInfoPanel->ActiveSelf()) << "the panel is redrawn after the craft";
  EXPECT_EQ(RecipeSlotTexts(), std::vector<std::string>{"0/1"});
}

// A message shown over the recipe card takes the taps on what it covers, the card's craft button too; closing it
// shows the card again. The runner presses as a finger does, on the topmost target only.
TEST_F(CraftScreenTest, AMessageOverTheRecipeCardTakesItsTapsAndClosingItKeepsTheCard) {
  EnterWorldAndCraft();
  Chest::AddItem(Session(), "T1_MINERAL_BASE", 1, 0, std::nullopt, 0);
  Screen().GenerateCraftPanel(ItemTypes::All);
  Frames(1);
  TapListSlot("T1_MINERAL");
  const auto press = [this](const std::string& path) {
    std::string out, errors;
    EXPECT_EQ(RunScript("press " + path + "\n", out, errors), 0) << errors;
    // The script succeeds even when the tap does not land, so its output has to tell the two
    // apart: true means that the target took the press.
    return out.find("hidden or covered") == std::string::npos;
  };
  const std::string craftButton = "CraftPanelCanvas/CraftInfoPanel/ContentPanel/Button";
  const std::string closeButton = "InfoPanelCanvas/InfoPanel/CloseButton";
  const auto infoPanelOpen = [this] {
    return Object("InfoPanelCanvas").GetComponent<engine::Canvas>()->Enabled();
  };
  // Yields an empty string both when the slot is hidden and when it holds no item, so a message
  // without an item can be checked with one comparison.
  const auto describedItem = [this] {
    const engine::GameObject& shown = Object("InfoPanelCanvas/InfoPanel/ItemSlot");
    const auto* slot = shown.GetComponent<ItemSlot>();
    return shown.ActiveSelf() && slot->Item ? slot->Item->Name : std::string();
  };
  // Dereferences the chest entry, so it may run only once the first craft has made some
  // T1_MINERAL.
  const auto minerals = [this] { return Chest::GetItemData(Session(), Named("T1_MINERAL"))->Nb; };
  // The same steps meet both outcomes: the single base resource pays for the first craft, and the
  // second pass finds none left and is refused. The count of minerals is therefore 2 in both
  // passes.
  for (const char* message : {"a success", "a refusal"}) {
    SCOPED_TRACE(message);
    ASSERT_TRUE(press(craftButton)) << "the card's button lies over the item's description";
    // The info panel shows the message the craft asked for, as the game's own services do.
    PanelManager::ShowInfoPanel(Session(), *Services.LastRequest);
    Frames(1);
    ASSERT_TRUE(infoPanelOpen());
    ASSERT_EQ(describedItem(), "") << "the message shows no item";
    // Taken after the craft has run, so the comparisons below measure only the press that the
    // message should have stopped.
    const int32_t made = minerals();
    const size_t messages = Services.Messages.size();
    EXPECT_FALSE(press(craftButton)) << "the message covers the craft button";
    EXPECT_EQ(minerals(), made);
    EXPECT_EQ(Services.Messages.size(), messages) << "no craft ran under the message";
    // The first close removes the message alone: the canvas stays open and describes the item of
    // the recipe again. The close after the loop meets no message and so shuts the card.
    ASSERT_TRUE(press(closeButton));
    EXPECT_TRUE(infoPanelOpen()) << "the card comes back";
    EXPECT_TRUE(Screen().CraftInfoPanel->ActiveSelf()) << "the recipe stays open";
    EXPECT_EQ(describedItem(), "T1_MINERAL");
    EXPECT_EQ(Screen().Drawn()->Item.Name, "T1_MINERAL");
  }
  EXPECT_EQ(minerals(), 2) << "one craft, then a refusal for want of ore";

  ASSERT_TRUE(press(closeButton));
  EXPECT_FALSE(infoPanelOpen()) << "closing the card itself closes it";
  EXPECT_FALSE(Screen().CraftInfoPanel->ActiveSelf());
}

// After a craft the list keeps its slots and only looks at their recipes again; a tier reached by the craft
// lists the recipes of the next tier.
TEST_F(CraftScreenTest, ACraftRedrawsTheListItShowsAndATierUpListsTheNextTier) {
  EnterWorldAndCraft();
  Chest::AddItem(Session(), "T1_MINERAL_BASE", 1, 0, std::nullopt, 0);
  Screen().GenerateCraftPanel(ItemTypes::All);
  Frames(1);
  // A handle becomes empty when its object is destroyed, so the check after the craft would notice
  // a list that was rebuilt with new slots of the same names.
  engine::Handle<engine::GameObject> before = Screen().ListSlot("T1_MINERAL")->Self();
  EXPECT_FALSE(CraftScreenController::IsDimmed(*before));
  TapListSlot("T1_MINERAL");
  PressCraft();
  ASSERT_TRUE(before) << "the same slot, not a new list";
  EXPECT_EQ(Screen().ListSlot("T1_MINERAL"), before.Get());
  EXPECT_TRUE(CraftScreenController::IsDimmed(*before)) << "the base resource went into the craft";
  EXPECT_FALSE(CraftScreenController::IsMarkedReady(*before)) << "its mark goes with it";

  // One experience short of tier 2: the next craft lists the tier-2 recipes of the track.
  Session().Record().SpecializationsXp.Set(SpecializationTypes::Mineral, 99);
  // The first craft used up the base resource, so another is needed for the craft that earns the
  // missing experience.
  Chest::AddItem(Session(), "T1_MINERAL_BASE", 1, 0, std::nullopt, 0);
  const std::vector<std::string> shownBefore = Listed();
  TapListSlot("T1_MINERAL");
  PressCraft();
  ASSERT_EQ(PlayerData::GetSpecializationTier(Session(), SpecializationTypes::Mineral), 2);
  Frames(1);
  ASSERT_NE(Screen().ListSlot("T2_MINERAL"), nullptr);
  const std::vector<std::string> shownAfter = Listed();
  ASSERT_GT(shownAfter.size(), shownBefore.size());
  // The list from before must be an exact prefix of the new one. Recipes inserted among the old
  // ones would move slots under the player's finger and fail here.
  EXPECT_EQ(std::vector<std::string>(shownAfter.begin(), shownAfter.begin() + shownBefore.size()), shownBefore)
      << "the recipes shown keep their places; the new tier's join at the end";
  EXPECT_NE(Screen().ListSlot("T2_MINERAL")->Find(CraftScreenController::NewRecipeMarkName), nullptr)
      << "a new recipe is highlighted";
  EXPECT_EQ(Screen().ListSlot("T1_MINERAL")->Find(CraftScreenController::NewRecipeMarkName), nullptr);
  Seconds(2);
  EXPECT_EQ(Screen().ListSlot("T2_MINERAL")->Find(CraftScreenController::NewRecipeMarkName), nullptr)
      << "only for a moment";
}

TEST_F(CraftScreenTest, TheRecipeGridFollowsTheNumberOfEntries) {
  EnterWorldAndCraft();
  struct Case {
    std::string Item;
    Elements Element;
    size_t Entries;
    float Cell;
    int PerRow;
    std::string Template;
  };
  // An enchantment adds one entry to the recipe, taking the armour from 4 to 5 and the weapon from
  // 6 to 7. Up to 4 entries fit one row of large cells; 5 and 6 take two rows of three small
  // cells, and 7 needs four to a row to stay within two rows.
  for (const Case& c : std::vector<Case>{{"T2_MEDIUM_ARMOR", Elements::None, 4, 64, 4, "ItemSlot"},
                                         {"T2_MEDIUM_ARMOR", Elements::Ice, 5, 50, 3, "ItemSlotSmall"},
                                         {"T2_ONEHAND_WEAPON", Elements::None, 6, 50, 3, "ItemSlotSmall"},
                                         {"T2_ONEHAND_WEAPON", Elements::Ice, 7, 50, 4, "ItemSlotSmall"}}) {
    // The panel is opened directly because a new player's list holds tier-1 recipes only, and
    // these are tier 2. The level is 0 without an element and 1 with one.
    Screen().ShowCraftInfoPanel(Named(c.Item), c.Element, c.Element == Elements::None ? 0 : 1);
    Frames(1);
    const auto* grid = Screen().CraftInfoContentPanel->GetComponent<engine::GridLayout>();
    EXPECT_EQ(grid->CellSize.X, c.Cell) << c.Item << " " << c.Entries;
    EXPECT_EQ(grid->CellsPerRow, c.PerRow) << c.Entries;
    std::vector<engine::GameObject*> slots = Screen().CraftInfoContentPanel->Children();
    // The count also covers the previous case: slots left from the last drawing would add to the
    // number of children.
    ASSERT_EQ(slots.size(), c.Entries) << "the last drawing's slots are gone";
    EXPECT_EQ(slots.front()->Name(), c.Template);
    EXPECT_FALSE(EmptyRecipeTextShown());
  }
}

TEST_F(CraftScreenTest, AShortResourceIsRedAndTheButtonDims) {
  EnterWorldAndCraft();
  const Item sword = Named("T1_ONEHAND_WEAPON");
  Chest::AddItem(Session(), "T1_WOOD", 8, 0, std::nullopt, 0);
  Chest::AddItem(Session(), "T1_MINERAL", 12, 0, std::nullopt, 0);
  Screen().ShowCraftInfoPanel(sword, Elements::None, 0);
  Frames(1);
  // One entry of each sort: wood exactly sufficient, mineral 5 short, and a third resource not
  // held at all. An amount equal to the need counts as enough and stays white.
  EXPECT_EQ(RecipeSlotTexts(), (std::vector<std::string>{"8/8", "12/17", "0/8"}));
  const std::vector<engine::GameObject*> slots = Screen().CraftInfoContentPanel->Children();
  const auto colourOf = [&](size_t i) { return slots[i]->GetComponent<ItemSlot>()->Text->GetComponent<engine::Text>()->Colour; };
  EXPECT_EQ(colourOf(0), engine::White);
  EXPECT_GT(colourOf(1).R, colourOf(1).G + 0.3f) << "a short count is red";
  EXPECT_FALSE(Screen().Drawn()->CanCraft);
  EXPECT_LT(Screen().CraftButton->GetComponent<engine::Image>()->Colour.A, 1.0f);
  EXPECT_EQ(Screen().CraftButton->Find("Text")->GetComponent<engine::Text>()->Content(),
            Translation("CraftButton") + " 1");

  PressCraft();
  EXPECT_EQ(Services.Messages.back(), Translation("NoResource"));
  EXPECT_EQ(Screen().InfoLine(), "") << "the info line is emptied after a refusal";
  // A refused craft takes nothing, not even the resources that were held in part.
  EXPECT_EQ(Chest::GetItemData(Session(), Named("T1_MINERAL"))->Nb, 12);
}

TEST_F(CraftScreenTest, TheEnchantmentChoiceRedrawsThePanelAndItsInformationLine) {
  EnterWorldAndCraft();
  TapListSlot("T1_LIGHT_ARMOR");
  EXPECT_EQ(Screen().InfoLine(), Translation("LightDefenseInfo"));
  EXPECT_FALSE(Screen().ElementDropdown->Interactable);
  EXPECT_EQ(Screen().ElementDropdown->Options(),
            (std::vector<std::string>{Translation("Fire"), Translation("Ice"), Translation("Lightning"),
                                      Translation("Earth")}));

  // Both dropdowns stand at index 0, so switching the enchantment on gives the first element,
  // Fire, at level 1. The two toggles exclude each other, and the dropdowns can be used only while
  // the enchantment is on.
  Screen().WithEnchantToggle->SetIsOn(true);
  EXPECT_EQ(Screen().Drawn()->Element, Elements::Fire);
  EXPECT_EQ(Screen().Drawn()->ElementLevel, 1);
  EXPECT_FALSE(Screen().WithoutEnchantToggle->IsOn());
  EXPECT_TRUE(Screen().ElementDropdown->Interactable);
  EXPECT_EQ(Screen().InfoLine(), Translation("Fire") + " enchantment: +10% power per level in " + Translation("Ice") +
                                     " dungeons, -10% per level in " + Translation("Earth") + " dungeons.");

  Screen().ElementDropdown->SetValue(2);
  EXPECT_EQ(Screen().Drawn()->Element, Elements::Lightning);
  // Levels start at 1 while options start at 0, so option 2 is level 3. The element chosen before
  // must survive the change of level, and the recipe's last entry then asks for 3 T1_LIGHTNING,
  // one per level.
  Screen().ElementLevelDropdown->SetValue(2);
  EXPECT_EQ(Screen().Drawn()->Element, Elements::Lightning);
  EXPECT_EQ(Screen().Drawn()->ElementLevel, 3);
  EXPECT_EQ(Screen().Drawn()->Entries.back().Name, "T1_LIGHTNING");
  EXPECT_EQ(Screen().Drawn()->Entries.back().Need, 3);

  Screen().WithoutEnchantToggle->SetIsOn(true);
  EXPECT_EQ(Screen().Drawn()->Element, Elements::None);
  EXPECT_FALSE(Screen().WithEnchantToggle->IsOn());
  EXPECT_FALSE(Screen().ElementLevelDropdown->Interactable);
  EXPECT_EQ(Screen().InfoLine(), Translation("LightDefenseInfo"));

  // The dropdowns keep their choice while the screen is open.
  TapListSlot("T1_WOOD_TOOL");
  // The enchantment was switched off above, so it is turned on again for the new item. The line
  // speaks of Lightning because the element dropdown still stands there from the armour.
  Screen().WithEnchantToggle->SetIsOn(true);
  EXPECT_EQ(Screen().InfoLine(), Translation("LightningToolBonus"));
  TapListSlot("T1_WOOD");
  EXPECT_FALSE(Screen().EnchantmentPanel->ActiveSelf()) << "refined goods cannot be enchanted";
  EXPECT_EQ(Screen().InfoLine(), "");

  // The element and level are not remembered once the screen closes.
  ASSERT_TRUE(Game().LoadScene("World"));
  Frames(2);
  OpenCraft();
  EXPECT_EQ(Screen().ElementDropdown->Value(), 0);
  EXPECT_EQ(Screen().ElementLevelDropdown->Value(), 0);
}

TEST_F(CraftScreenTest, TheTypeFiltersAreStoredAndRestoredAfterARestart) {
  EnterWorldAndCraft();
  engine::Dropdown& craftFilter = *Object("CraftDropdown").GetComponent<engine::Dropdown>();
  ASSERT_EQ(craftFilter.Options().size(), 12u);
  craftFilter.SetValue(static_cast<int>(ItemTypes::Tool));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"T1_MINERAL_TOOL", "T1_WOOD_TOOL", "T1_LEATHER_TOOL"}));
  EXPECT_EQ(engine::Settings::Current().GetString("CraftDropdown"), "Tool");
  // The filter is stored twice, as the kind's name and as the option's index, which is 10 for
  // Tool.
  EXPECT_EQ(engine::Settings::Current().GetInt("CraftDropdownValue"), 10);

  engine::Dropdown& chestFilter = *Object("ChestCanvas/ChestPanel/ChestDropdown").GetComponent<engine::Dropdown>();
  chestFilter.SetValue(static_cast<int>(ItemTypes::Weapon));
  // Choosing a kind in the chest's filter also opens the chest, since that choice redraws its
  // panel.
  EXPECT_TRUE(Services.IsCanvasEnabled(GameServices::Canvas::ChestCanvas));
  EXPECT_EQ(engine::Settings::Current().GetString("ChestDropdown"), "Weapon");
  EXPECT_EQ(engine::Settings::Current().GetInt("ChestDropdownValue"), 8);

  // A restart: everything in memory goes, the settings are read again from the data folder.
  LeaveToMenu();
  // Reopening the settings from the folder drops the copy in memory, so the filters checked below
  // can come only from what was written to disk.
  engine::Settings::MakeCurrent(engine::Settings::Open(ClientDir->Path()));
  EnterWorldAndCraft();
  EXPECT_EQ(Screen().Filter(), ItemTypes::Tool);
  EXPECT_EQ(Object("CraftDropdown").GetComponent<engine::Dropdown>()->Value(), 10);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestDropdown").GetComponent<engine::Dropdown>()->Value(), 8);

  // A stored name of no kind opens on every kind.
  engine::Settings::Current().SetString("CraftDropdown", "Sword");
  engine::Settings::Current().SetString("ChestDropdown", "");
  LeaveToMenu();
  EnterWorldAndCraft();
  EXPECT_EQ(Screen().Filter(), ItemTypes::All);
  EXPECT_EQ(Object("CraftDropdown").GetComponent<engine::Dropdown>()->Value(), 0);
  EXPECT_EQ(Listed().size(), 25u);
  EXPECT_EQ(Object("ChestCanvas/ChestPanel/ChestDropdown").GetComponent<engine::Dropdown>()->Value(), 0);
}

// The runner's craft commands choose as taps do and dump what the screen shows.
TEST_F(CraftScreenTest, TheRunnerSelectsACraftAndDumpsTheScreen) {
  EnterWorldAndCraft();
  std::string out, errors;
  // The arguments are the item, the element and the level. The second command prints the screen's
  // state as JSON, which the checks below parse.
  ASSERT_EQ(RunScript("select-craft T1_WOOD_TOOL Fire 1\ndump craft\n", out, errors), 0) << errors;
  rapidjson::Document dump;
  ASSERT_FALSE(dump.Parse(out.c_str()).HasParseError()) << out;
  EXPECT_STREQ(dump["filter"].GetString(), "All");
  EXPECT_STREQ(dump["selected"].GetString(), "T1_WOOD_TOOL");
  EXPECT_TRUE(dump["withEnchant"].GetBool());
  EXPECT_FALSE(dump["withoutEnchant"].GetBool());
  EXPECT_STREQ(dump["element"].GetString(), "Fire");
  EXPECT_EQ(dump["level"].GetInt(), 1);
  // The tool's own recipe is empty, so the enchantment's resource is the single entry. None is
  // held, 0 of 1, which is why the button is dimmed.
  ASSERT_EQ(dump["recipe"].Size(), 1u);
  EXPECT_STREQ(dump["recipe"][0]["name"].GetString(), "T1_FIRE");
  EXPECT_EQ(dump["recipe"][0]["have"].GetInt(), 0);
  EXPECT_EQ(dump["recipe"][0]["need"].GetInt(), 1);
  EXPECT_EQ(dump["info"].GetString(), Translation("FireToolBonus"));
  EXPECT_TRUE(dump["button"]["dimmed"].GetBool());
  EXPECT_EQ(dump["list"].Size(), 25u);
  EXPECT_EQ(Screen().Drawn()->Element, Elements::Fire) << "the command drew the panel the way taps do";

  struct Refused {
    std::string Line;
    std::string Says;
  };
  // Each line fails at a different step: an item missing from the list, a refined good that takes
  // no enchantment, an unknown element, and a level beyond the dropdown's options.
  for (const Refused& c : std::vector<Refused>{{"select-craft T3_BOW_WEAPON", "does not show T3_BOW_WEAPON"},
                                               {"select-craft T1_WOOD Fire 1", "T1_WOOD cannot be enchanted"},
                                               {"select-craft T1_WOOD_TOOL Water 1", "Water is no element"},
                                               {"select-craft T1_WOOD_TOOL Fire 9", "level 9 is not offered"}}) {
    // Emptied before each run so that the text found belongs to this command and not to an earlier
    // refusal. Exit code 2 marks the refused command, where a script that ran gives 0.
    errors.clear();
    EXPECT_EQ(RunScript(c.Line + "\n", out, errors), 2) << c.Line;
    EXPECT_NE(errors.find(c.Says), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace game
