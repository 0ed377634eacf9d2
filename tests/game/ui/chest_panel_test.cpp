// The chest panel: filled in the chest's sorted order with the count of each entry, emptied past the filter's
// entries, its title counting every entry, its filter shown or hidden; the chest button, the stored filter and
// the filter's options; unlocked places; the header and the city panel.
#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_geometry.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_handles.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

// These tests put entries into the player's chest, draw the panel and read back what each place of
// the grid shows. A test fills the chest with Chest::AddItem, then redraws through
// GenerateAndOrDisplayChestPanel, a button or the filter's dropdown, and inspects places by index.
// The record keeps its entries in the order they were added while the grid shows them sorted, so
// an index into ChestItems and an index given to SlotAt can name different entries. The last tests
// use the same fixture for the header, the city panel and the info panel.
const std::string Chest_ = "ChestCanvas/ChestPanel/";

class ChestPanelTest : public PanelsTest {
 protected:
  // The base fixture must be set up before the places are added. Twelve places are two more than
  // the ten entries of FillVariedChest, so places 10 and 11 stay empty when the whole chest is
  // shown.
  void SetUp() override {
    PanelsTest::SetUp();
    AddChestPlaces(12);
  }
  ItemSlot& SlotAt(size_t index) { return *Place(index).GetComponent<ItemSlot>(); }
  // A disabled text reads as the empty string whatever content it still holds, so a count left
  // over from an earlier drawing passes as empty once its text is switched off.
  std::string CountAt(size_t index) {
    engine::GameObject* count = SlotAt(index).Text.Get();
    auto* text = count->GetComponent<engine::Text>();
    return text->Enabled() ? text->Content() : "";
  }
  std::string BackgroundAt(size_t index) { return Place(index).GetComponent<engine::Image>()->SpritePath(); }
  // Ten entries of five kinds, added out of order.
  void FillVariedChest() {
    // A copy of the fire seed keeps the seed type, so this entry passes the Seed filter; the
    // subtype is what sets it apart when seeds are ordered by element.
    Item ice = FireSeed();
    ice.Id = 201;
    ice.Name = "T2_ICE_SEED";
    ice.Subtype = ItemSubtypes::Ice;
    ice.Tier = 2;
    // Nine calls make ten entries: the two wood tools take an entry each, while the eight wood
    // bases share one. In the record the tools therefore stand at indices 5 and 6, which tests
    // that write to ChestItems rely on.
    Chest::AddItem(Session(), LightHelmet(3), 1, 250, std::nullopt, 0);
    Chest::AddItem(Session(), WoodBase(2), 8, 0, std::nullopt, 0);
    Chest::AddItem(Session(), ice, 2, 0, std::nullopt, 0);
    Chest::AddItem(Session(), OneHandWeapon(2), 1, 120, Elements::Fire, 3);
    Chest::AddItem(Session(), FireSeed(), 5, 0, std::nullopt, 0);
    Item tool = WoodTool(2);
    tool.Image = "WOOD_TOOL";  // the picture every tier of wood tool shares
    Chest::AddItem(Session(), tool, 2, 0, std::nullopt, 0);
    Chest::AddItem(Session(), WoodBase(1), 3, 0, std::nullopt, 0);
    Chest::AddItem(Session(), LightArmor(2), 1, 150, std::nullopt, 0);
    Item fireSeed3 = FireSeed();
    fireSeed3.Id = 202;
    fireSeed3.Name = "T3_FIRE_SEED";
    fireSeed3.Tier = 3;
    Chest::AddItem(Session(), fireSeed3, 1, 0, std::nullopt, 0);
  }
};

TEST_F(ChestPanelTest, EveryKindFillsThePlacesInSortedOrderWithTheirCounts) {
  FillVariedChest();
  // The two tools are otherwise alike, so a different durability makes their order visible: the
  // worn one, 7/10, must come before the one at 10/10.
  player().ChestItems[5].Durability = 7;  // the first wood tool
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);

  EXPECT_TRUE(CanvasOpen("ChestCanvas"));
  EXPECT_TRUE(Shown(Chest_ + "ChestDropdown"));
  // Ten entries over twenty unlocked places. The second number comes from the player's record, not
  // from the grid, which has twelve places here.
  EXPECT_EQ(TextAt(Chest_ + "Title/Text"), "[Chest] 10/20");
  struct Expected {
    const char* Name;
    const char* Count;
    const char* Tier;
  };
  // Kinds come first, then subtype, then tier: the tier-3 fire seed stands before the tier-2 ice
  // seed. The count depends on the kind: a plain number for stacks, power with a P for equipment,
  // the enchantment level after it (120 power at level 3 gives 120P3), and durability over its
  // maximum for tools.
  const Expected order[] = {
      {"T1_WOOD_BASE", "3", "I"},      {"T2_WOOD_BASE", "8", "II"},     {"T1_FIRE_SEED", "5", "I"},
      {"T3_FIRE_SEED", "1", "III"},    {"T2_ICE_SEED", "2", "II"},      {"T2_LIGHT_ARMOR", "150P", "II"},
      {"T3_LIGHT_HELMET", "250P", "III"}, {"T2_ONEHAND_WEAPON", "120P3", "II"}, {"T2_WOOD_TOOL", "7/10", "II"},
      {"T2_WOOD_TOOL", "10/10", "II"},
  };
  for (size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    ItemSlot& slot = SlotAt(i);
    ASSERT_TRUE(slot.Item);
    EXPECT_EQ(slot.Item->Name, order[i].Name);
    EXPECT_EQ(CountAt(i), order[i].Count);
    EXPECT_EQ(slot.TierText->Content(), order[i].Tier);
    EXPECT_TRUE(slot.Tier->ActiveSelf());
    // The background follows the item's tier, so a tier-2 item wears T2_bg; an emptied place goes
    // back to T0_bg.
    EXPECT_EQ(BackgroundAt(i), "Sprites/Items/T" + std::to_string(slot.Item->Tier) + "_bg");
    EXPECT_TRUE(slot.Image->GetComponent<engine::Image>()->Enabled());
  }
  // The picture comes from the item's Image and not from its Name, which is T2_WOOD_TOOL at this
  // place.
  EXPECT_EQ(SlotAt(8).Image->GetComponent<engine::Image>()->SpritePath(), "Sprites/Items/WOOD_TOOL");
  EXPECT_FALSE(SlotAt(10).Item);
  EXPECT_EQ(BackgroundAt(10), "Sprites/Items/T0_bg");
}

TEST_F(ChestPanelTest, WithoutTheFilterTheGridRisesIntoItsPlace) {
  const auto bounds = [&](const std::string& part) {
    // A frame has to pass before measuring, so that the layout has taken in the last change of the
    // panel.
    Frames(1);
    return engine::RectGeometry::Bounds(Object(Chest_ + part));
  };
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  const engine::ScreenRect filter = bounds("ChestDropdown");
  const engine::ScreenRect withFilter = bounds("ChestScroll");
  // Y grows downwards on the screen, so a grid below the filter starts at a larger Y than the
  // filter's bottom edge.
  EXPECT_GT(withFilter.Y, filter.Y + filter.Height) << "the grid below the filter";

  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::Seed, true);
  const engine::ScreenRect alone = bounds("ChestScroll");
  EXPECT_EQ(alone.Y, filter.Y);
  // The top moves up while the bottom edge holds, so the grid gets taller instead of sliding up as
  // a whole.
  EXPECT_EQ(alone.Y + alone.Height, withFilter.Y + withFilter.Height) << "the bottom stays";

  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  EXPECT_EQ(bounds("ChestScroll"), withFilter) << "the filter back, the grid back under it";
}

TEST_F(ChestPanelTest, NarrowingTheFilterEmptiesThePlacesPastItsEntries) {
  FillVariedChest();
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::Seed, true);

  EXPECT_EQ(TextAt(Chest_ + "Title/Text"), "[Chest] 10/20") << "the title counts the entries the filter hides";
  EXPECT_FALSE(Shown(Chest_ + "ChestDropdown"));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(SlotAt(i).Item->Type, ItemTypes::Seed) << i;
  // Places 3 to 9 held entries in the first drawing, so each part of the slot has to be cleared,
  // not just left unfilled. Places 10 and 11 were empty before and must remain so.
  for (size_t i = 3; i < 12; ++i) {
    SCOPED_TRACE(i);
    ItemSlot& slot = SlotAt(i);
    EXPECT_FALSE(slot.Item);
    EXPECT_FALSE(slot.ItemData);
    EXPECT_FALSE(slot.Image->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(slot.Border->GetComponent<engine::Image>()->Enabled());
    EXPECT_EQ(CountAt(i), "");
    EXPECT_FALSE(slot.Tier->ActiveSelf());
    EXPECT_EQ(BackgroundAt(i), "Sprites/Items/T0_bg");
  }

  // The chest holds no companion, so a filter without entries must also empty the first three
  // places, which still showed seeds.
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::Companion, false);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(SlotAt(i).Item) << i;
}

TEST_F(ChestPanelTest, TheSeedsOfTheCityComeFirst) {
  FillVariedChest();
  struct Case {
    const char* Name;
    std::optional<Elements> City;
    std::vector<std::string> Seeds;
  };
  for (const Case& c : {Case{"off the cities", std::nullopt, {"T1_FIRE_SEED", "T3_FIRE_SEED", "T2_ICE_SEED"}},
                        Case{"in an Ice city", Elements::Ice, {"T2_ICE_SEED", "T1_FIRE_SEED", "T3_FIRE_SEED"}},
                        Case{"in a Fire city", Elements::Fire, {"T1_FIRE_SEED", "T3_FIRE_SEED", "T2_ICE_SEED"}}}) {
    SCOPED_TRACE(c.Name);
    // Clearing the city first keeps one case from leaking into the next. In a Fire city the order
    // equals the one off the cities, since fire seeds already sort before ice seeds; the Ice case
    // is the one that shows the reordering.
    player().CurrentCity.reset();
    if (c.City) player().CurrentCity = City(1, {}, *c.City);
    PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::Seed, true);
    std::vector<std::string> seeds;
    for (size_t i = 0; i < 3; ++i) seeds.push_back(SlotAt(i).Item->Name);
    EXPECT_EQ(seeds, c.Seeds);
  }
}

TEST_F(ChestPanelTest, EnchantedEntriesWearTheirColourAndEquippedOnesTheEquippedBorder) {
  Chest::AddItem(Session(), WoodBase(1), 1, 0, std::nullopt, 0);
  Chest::AddItem(Session(), LightArmor(2), 1, 150, Elements::Ice, 2);
  Chest::AddItem(Session(), OneHandWeapon(2), 1, 120, Elements::Earth, 1);
  // This index is into the record. It matches place 2 of the grid because these three entries were
  // added in their sorted order.
  player().ChestItems[2].IsEquipped = true;
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);

  struct Case {
    size_t Place;
    bool BorderShown;
    const char* Sprite;
    engine::Color Colour;
  };
  // Being equipped changes the border's sprite, while its colour still tells the element: blue for
  // ice, green for earth. The plain entry's border is hidden, so its sprite is not checked, but
  // its colour must still be white.
  for (const Case& given : {Case{0, false, nullptr, engine::White}, Case{1, true, "Sprites/Items/Border", {0, 0, 1, 1}},
                            Case{2, true, "Sprites/Items/BorderEquipped", {0, 1, 0, 1}}}) {
    SCOPED_TRACE(given.Place);
    auto* border = SlotAt(given.Place).Border->GetComponent<engine::Image>();
    EXPECT_EQ(border->Enabled(), given.BorderShown);
    if (given.Sprite) {
      EXPECT_EQ(border->SpritePath(), given.Sprite);
    }
    EXPECT_EQ(border->Colour, given.Colour);
  }
}

TEST_F(ChestPanelTest, TheChestButtonOpensWithTheStoredFilterAndClosesAgain) {
  FillVariedChest();
  player().FarmSlotToPlant = 2;
  engine::Settings::Current().SetString(PanelManager::ChestFilterSetting, "Weapon");
  auto& manager = *Object("GlobalDatas").GetComponent<PanelManager>();

  manager.ShowChestPanel();
  EXPECT_TRUE(CanvasOpen("ChestCanvas"));
  EXPECT_FALSE(player().FarmSlotToPlant) << "opening the chest leaves the seed choice";
  EXPECT_EQ(SlotAt(0).Item->Name, "T2_ONEHAND_WEAPON");
  EXPECT_FALSE(SlotAt(1).Item);

  player().FarmSlotToPlant = 1;
  Tap(Chest_ + "CloseButton");
  EXPECT_FALSE(CanvasOpen("ChestCanvas"));
  EXPECT_FALSE(player().FarmSlotToPlant);

  engine::Settings::Current().SetString(PanelManager::ChestFilterSetting, "NoSuchKind");
  Tap("UICanvas/ChestButton");
  EXPECT_TRUE(CanvasOpen("ChestCanvas"));
  // Place 9 is filled only when all ten entries are shown, and the tools sort last, so a tool here
  // proves that nothing was filtered out.
  EXPECT_EQ(SlotAt(9).Item->Type, ItemTypes::Tool) << "a filter naming no kind shows every kind";
  // ShowChestPanel works as a toggle: the tap above left the chest open, so this call closes it.
  manager.ShowChestPanel();
  EXPECT_FALSE(CanvasOpen("ChestCanvas"));
}

TEST_F(ChestPanelTest, ASaleFromAFilteredChestKeepsTheFilter) {
  FillVariedChest();
  player().TutorialStep = 13;
  auto* filter = Object(Chest_ + "ChestDropdown").GetComponent<engine::Dropdown>();
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  // The dropdown's options follow the order of ItemTypes, so the enum's value serves as the
  // option's index. Setting it redraws the panel by itself, without another call to
  // GenerateAndOrDisplayChestPanel.
  filter->SetValue(static_cast<int>(ItemTypes::Tool));
  ASSERT_EQ(SlotAt(0).Item->Type, ItemTypes::Tool);
  ASSERT_EQ(SlotAt(1).Item->Type, ItemTypes::Tool);
  ASSERT_FALSE(SlotAt(2).Item);

  Tap(Place(0));
  const std::string info = "InfoPanelCanvas/InfoPanel/";
  // Selling takes two taps: this one asks for confirmation, and the action button then carries out
  // the sale.
  Tap(info + "SellButton");
  Tap(info + "ActionButton");  // the sale confirmed
  EXPECT_EQ(player().ChestItems.size(), 9u) << "one tool sold";
  EXPECT_EQ(TextAt(Chest_ + "ChestDropdown/Caption"), "[Tool]");
  ASSERT_TRUE(SlotAt(0).Item);
  EXPECT_EQ(SlotAt(0).Item->Type, ItemTypes::Tool);
  EXPECT_FALSE(SlotAt(1).Item) << "the chest still shows the tools alone";
}

TEST_F(ChestPanelTest, TheFilterOffersEveryKindInTheCurrentLanguage) {
  PanelManager::RefreshChestFilters(Session());
  const auto& options = Object(Chest_ + "ChestDropdown").GetComponent<engine::Dropdown>()->Options();
  ASSERT_EQ(options.size(), 12u);
  EXPECT_EQ(options.front(), "[All]");
  // The position of an option must equal the value of its kind in ItemTypes, because other code
  // casts between the two; Weapon is 8.
  EXPECT_EQ(options[8], "[Weapon]");
  EXPECT_EQ(options.back(), "[Companion]");
}

TEST_F(ChestPanelTest, AnUnlockedPlaceIsAnEmptySlotAtTheEnd) {
  Chest::AddItem(Session(), WoodBase(1), 1, 0, std::nullopt, 0);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  PlayerData::AddChestSlot(Session(), 1);
  EXPECT_EQ(player().NbChestSlotsUnlocked, 21);
  const size_t last = Object(Chest_ + "ChestScroll/ChestContent").ChildCount() - 1;
  // The new place is appended to the twelve of the fixture, at index 12. The grid gains one place
  // and is not rebuilt to match the 21 places the record now counts.
  EXPECT_EQ(last, 12u);
  EXPECT_FALSE(SlotAt(last).Item);
  EXPECT_EQ(BackgroundAt(last), "Sprites/Items/T0_bg");
  EXPECT_FALSE(SlotAt(last).Image->GetComponent<engine::Image>()->Enabled());
}

TEST_F(ChestPanelTest, TheHeaderShowsThePointsOverTheirMaximaAndTheCrowns) {
  player().ActionPoints = 51;
  player().DungeonPoints = 0;
  player().Crowns = 12345;
  PanelManager::DisplayHeader(Session());
  // Points above the maximum are shown as they are, not cut down to 48.
  EXPECT_EQ(TextAt("UICanvas/Header/ActionPoints/Text"), "51/48");
  EXPECT_EQ(TextAt("UICanvas/Header/DungeonPoints/Text"), "0/8");
  EXPECT_EQ(TextAt("UICanvas/Header/Crowns/Text"), "12345");
}

TEST_F(ChestPanelTest, TheCityPanelNamesTheCityOfItsElement) {
  engine::GameObject& panel = Game().CreateObject("CityPanel", &Object("UICanvas"));
  Game().CreateObject("Text", &panel).AddComponent<engine::Text>();
  // The panel starts hidden, so finding it active afterwards proves that ShowCityPanel opened it
  // through the handle set below.
  panel.SetActive(false);
  ScreenHandles::Of(Session()).CityPanel = panel.Self();
  PanelManager::ShowCityPanel(Session(), City(3, {}, Elements::Lightning));
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(panel.Find("Text")->GetComponent<engine::Text>()->Content(), "[LightningCity]");
}

TEST_F(ChestPanelTest, HidingTheInfoPanelAlsoHidesTheCraftScreensItemPanel) {
  engine::GameObject& craftPanel = Game().CreateObject("CraftInfoPanel");
  ScreenHandles::Of(Session()).CraftInfoPanel = craftPanel.Self();
  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("x"));
  // Hiding some other canvas comes first as the counter-check: the craft panel must survive it and
  // go only with the info panel.
  PanelManager::HideCanvasHelper(Session(), &Object("ChestCanvas"));
  EXPECT_TRUE(craftPanel.ActiveSelf()) << "only the info panel's canvas takes the craft panel with it";
  Tap("InfoPanelCanvas/InfoPanel/CloseButton");
  EXPECT_FALSE(CanvasOpen("InfoPanelCanvas"));
  EXPECT_FALSE(craftPanel.ActiveSelf());
}

}  // namespace
}  // namespace game::testing
