// The info panel: a plain message, the detail lines of every kind of item, the sell button and its price, the
// action button with or without the action-point mark, and the count on its slot on the craft screen.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_geometry.h"
#include "game/progression/chest.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_event_manager.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

// Card is the card itself and Panel the prefix for what lies on it. Panel is built from Card, so
// the two must stay in this order.
const std::string Card = "InfoPanelCanvas/InfoPanel";
const std::string Panel = Card + "/";

// Opens the info panel on an item and reads back the two texts it fills: Details for the lines
// about the item, Info for the notes beneath them.
class InfoPanelTest : public PanelsTest {
 protected:
  // A null entry shows the item as the catalogue or the craft list knows it; an entry shows one
  // piece with its own power, enchantment and durability. The sell button appears only for an
  // entry in the chest itself.
  void Describe(const Item& item, ItemData* entry) {
    InfoPanelRequest request;
    request.Item = item;
    request.ItemData = entry;
    PanelManager::ShowInfoPanel(Session(), request);
  }
  std::string Details() { return TextAt(Panel + "ItemInfoText"); }
  std::string Info() { return TextAt(Panel + "InfoText"); }
};

TEST_F(InfoPanelTest, APlainMessageShowsTheTextAloneAndReplacesAnItemShownBefore) {
  ItemData& armour = *Chest::AddItem(Session(), LightArmor(), 1, 120, std::nullopt, 0).front();
  Describe(armour.Item, &armour);
  ASSERT_TRUE(Shown(Panel + "ItemSlot"));

  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("Hello"));
  EXPECT_TRUE(CanvasOpen("InfoPanelCanvas"));
  EXPECT_EQ(TextAt(Panel + "FullText"), "Hello");
  EXPECT_EQ(Details(), "");
  EXPECT_EQ(Info(), "");
  EXPECT_FALSE(Shown(Panel + "ItemSlot"));
  EXPECT_FALSE(Shown(Panel + "SellButton"));
  EXPECT_FALSE(Shown(Panel + "ActionButton"));
}

TEST_F(InfoPanelTest, TheCardIsAsTallAsWhatItShows) {
  // Runs a frame before measuring, so that the card is laid out for the text just set. The
  // rectangle is returned by value, so one kept from an earlier message can be compared after the
  // card has changed.
  const auto bounds = [&](const std::string& path) {
    Frames(1);
    return engine::RectGeometry::Bounds(Object(path));
  };
  // Only the vertical extent is compared, with Y growing downwards; touching the edge still counts
  // as inside.
  const auto inside = [](const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.Y >= outer.Y && inner.Y + inner.Height <= outer.Y + outer.Height;
  };
  // Strict, so the two need a gap: under a text at 100 with height 40, the lower part must start
  // beyond 140.
  const auto below = [&](const std::string& lower, const std::string& upper) {
    return bounds(Panel + lower).Y > bounds(Panel + upper).Y + bounds(Panel + upper).Height;
  };
  ItemData& armour = *Chest::AddItem(Session(), LightArmor(), 1, 120, std::nullopt, 0).front();
  Describe(armour.Item, &armour);
  const engine::ScreenRect itemCard = bounds(Card);
  EXPECT_TRUE(inside(bounds(Panel + "ItemSlot"), itemCard));
  EXPECT_TRUE(inside(bounds(Panel + "ItemInfoText"), itemCard));
  EXPECT_TRUE(inside(bounds(Panel + "SellButton"), itemCard));
  EXPECT_TRUE(below("SellButton", "ItemInfoText"));
  const engine::ScreenRect loneSell = bounds(Panel + "SellButton");
  EXPECT_NEAR(loneSell.X + loneSell.Width / 2, itemCard.X + itemCard.Width / 2, 0.5f) << "a lone button is centred";

  Describe(WoodBase(2), nullptr);
  ASSERT_NE(Info(), "") << "a base resource tells its tools below";
  EXPECT_TRUE(inside(bounds(Panel + "InfoText"), bounds(Card)));

  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("Hello"));
  const engine::ScreenRect messageCard = bounds(Card);
  EXPECT_LT(messageCard.Height, itemCard.Height / 2) << "a message alone takes a small card";
  EXPECT_TRUE(inside(bounds(Panel + "FullText"), messageCard));

  // A message of several paragraphs, each wider than the card, takes the room its lines need.
  const std::string paragraph = "Specialization of one-handed weapons and of fire +125 XP";
  PanelManager::ShowInfoPanel(Session(),
                              InfoPanelRequest::Message(paragraph + "\n\n" + paragraph + "\n\n" + paragraph));
  EXPECT_GT(bounds(Panel + "FullText").Height, 9 * 28) << "three paragraphs of two lines and two empty lines";
  EXPECT_TRUE(inside(bounds(Panel + "FullText"), bounds(Card)));
  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("Hello"));
  // Exact equality, because the height must come from the new text alone, with nothing left over
  // from the tall message.
  EXPECT_EQ(bounds(Card).Height, messageCard.Height) << "a short message again takes the small card";

  // A long explanation goes under its message in the smaller text, on a card that holds both.
  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("Chance: Low", "Raise your power."));
  EXPECT_EQ(TextAt(Panel + "FullText"), "Chance: Low");
  EXPECT_EQ(Info(), "Raise your power.");
  EXPECT_TRUE(below("InfoText", "FullText"));
  EXPECT_TRUE(inside(bounds(Panel + "InfoText"), bounds(Card)));
  EXPECT_LT(bounds(Card).Height, itemCard.Height);
  Describe(WoodBase(2), nullptr);
  // InfoText serves both a message's explanation and an item's notes, so its place has to be
  // worked out again at each change between them.
  EXPECT_TRUE(below("InfoText", "ItemInfoText")) << "an item's notes go back under its details";

  InfoPanelRequest question = InfoPanelRequest::Message("Buy this plot?");
  question.ButtonAction = [] {};
  PanelManager::ShowInfoPanel(Session(), question);
  const engine::ScreenRect questionCard = bounds(Card);
  EXPECT_GT(questionCard.Height, messageCard.Height);
  EXPECT_TRUE(inside(bounds(Panel + "ActionButton"), questionCard));
  EXPECT_TRUE(below("ActionButton", "FullText"));
  const engine::ScreenRect lone = bounds(Panel + "ActionButton");
  EXPECT_NEAR(lone.X + lone.Width / 2, questionCard.X + questionCard.Width / 2, 0.5f) << "a lone button is centred";

  ItemData& tool = *Chest::AddItem(Session(), WoodTool(2), 1, 0, std::nullopt, 0).front();
  InfoPanelRequest equip;
  equip.Item = tool.Item;
  equip.ItemData = &tool;
  equip.ButtonAction = [] {};
  PanelManager::ShowInfoPanel(Session(), equip);
  const engine::ScreenRect sell = bounds(Panel + "SellButton");
  const engine::ScreenRect action = bounds(Panel + "ActionButton");
  // The tool is in the chest and the request has an action, so both buttons show. With the sell
  // button at 40 and 200 wide, the action button may start at 252 or later.
  EXPECT_GE(action.X, sell.X + sell.Width + 12) << "beside the sell button, apart from it";
}

TEST_F(InfoPanelTest, TheDetailLinesFollowTheKindOfItem) {
  player().SpecializationsTier.Set(SpecializationTypes::LightArmor, 2);
  player().SpecializationsXp.Set(SpecializationTypes::LightArmor, 300);  // a tier-2 piece: 150 to 158
  Item seed = FireSeed();
  seed.GrowSpeed = 7201;  // grows in half that, to the nearest second: 3600
  seed.SeedChance = 15;
  Item companion = MakeItem(20, "T3_ICE_COMPANION", ItemTypes::Companion, ItemSubtypes::Ice, 3, true);
  Item refined = MakeItem(21, "T2_WOOD", ItemTypes::Resource, ItemSubtypes::Wood, 2, true);
  Item enchantment = MakeItem(22, "T1_FIRE_ENCHANT", ItemTypes::Enchantment, ItemSubtypes::Fire, 1, true);
  Item untranslated = MakeItem(23, "T2_MEDIUM_GLOVES", ItemTypes::Gloves, ItemSubtypes::Medium, 2, false);
  // TIER stands twice in the last template to show that each occurrence is filled in. For a base
  // resource of tier 2 the value put in is "2-T3", so "T{TIER}" reads T2-T3. Keys without a text
  // here come out in square brackets, unless listed as missing.
  Translations.Texts = {{"InfoCompanion", "floor {FLOOR} of {DUNGEON}"},
                        {"InfoBaseResource", "T{TIER} with {TOOL}"},
                        {"InfoResource", "{RESOURCE} {TIER}/{TIER}"}};
  Translations.Missing = {"MediumGloves"};

  // Built on the stack and never put in the chest, so the panel can describe them but not sell
  // them.
  ItemData sword(OneHandWeapon(), 1, 120, Elements::Fire, 3);
  ItemData armour(LightArmor(), 1, 150, std::nullopt, 0);
  ItemData tool(WoodTool(), 1, 0, std::nullopt, 0);
  tool.Durability = 7;

  // A null Entry asks for the item as catalogued. The same sword and armour appear both ways, so
  // that a piece's own power, such as 120P3, stands against the range open to the crafter.
  struct Case {
    const char* Name;
    Item Shown;
    const ItemData* Entry;
    std::string Details;
    std::string Info;
  };
  const std::string tier2 = "[Tier] 2\n";
  const Case cases[] = {
      {"owned enchanted weapon", sword.Item, &sword,
       tier2 + "[Type]: [OneHandWeapon]\n[Enchantment]: [Fire] 3\n[Power]: 120P3", ""},
      {"weapon from the craft list", sword.Item, nullptr, tier2 + "[Type]: [OneHandWeapon]\n[Power]: 200-200", ""},
      {"owned armour", armour.Item, &armour,
       tier2 + "[Type]: [LightArmor]\n[Defense][LightDefense]\n[Power]: 150P", ""},
      {"armour from the craft list", armour.Item, nullptr, tier2 + "[Type]: [LightArmor]\n[Power]: 150-158", ""},
      {"owned tool", tool.Item, &tool, tier2 + "[Type]: [WoodTool]\n[Durability]: 7/10", ""},
      {"tool from the catalogue", tool.Item, nullptr, tier2 + "[Type]: [WoodTool]\n[Durability]: 10", ""},
      {"seed", seed, nullptr, "[Tier] 1\n[Type]: [FireSeed]\n[GrowSpeed]: 01:00:00\n[SeedChance]: 15%\n", ""},
      {"companion token", companion, nullptr, "[Tier] 3\n[Type]: [IceCompanion]\n", "floor 3 of [IceDungeon]"},
      {"base resource", WoodBase(2), nullptr, tier2 + "[Type]: [WoodResource]\n", "T2-T3 with [WoodTool]"},
      {"refined resource", refined, nullptr, tier2 + "[Type]: [WoodResource]\n", "[Wood] 2/2"},
      {"enchantment", enchantment, nullptr, "[Tier] 1\n[Type]: [FireEnchantment]\n", ""},
      {"kind without a name of its own", untranslated, nullptr,
       tier2 + "[Type]: [Gloves] | [Medium]\n[Power]: 200-200", ""},
  };
  // Setting these after the table is enough, as the range is worked out when the panel opens. A
  // specialization above the item's tier closes the range: both ends are 200.
  player().SpecializationsTier.Set(SpecializationTypes::OneHandWeapon, 3);  // above the sword's tier: full power
  player().SpecializationsTier.Set(SpecializationTypes::MediumGloves, 3);
  for (const Case& given : cases) {
    SCOPED_TRACE(given.Name);
    Describe(given.Shown, const_cast<ItemData*>(given.Entry));
    EXPECT_EQ(Details(), given.Details);
    EXPECT_EQ(Info(), given.Info);
    EXPECT_TRUE(Shown(Panel + "ItemSlot"));
    EXPECT_FALSE(Shown(Panel + "SellButton")) << "none of these entries is in the chest";
  }
}

TEST_F(InfoPanelTest, AnItemWithoutTierHasNoTierLine) {
  Describe(MakeItem(30, "CROWN_BAG", ItemTypes::Resource, ItemSubtypes::Mineral, 0, true), nullptr);
  // rfind from position 0 finds the text only at the very start, so this fails if a line comes
  // before the type.
  EXPECT_EQ(Details().rfind("[Type]: ", 0), 0u) << Details();
}

TEST_F(InfoPanelTest, TheSellButtonSellsTheVeryChestEntryAtItsPrice) {
  player().TutorialStep = 3;
  ItemData& wood = *Chest::AddItem(Session(), WoodBase(2), 1, 0, std::nullopt, 0).front();
  // Equal in value but at another address, which shows that the panel looks for the entry itself
  // and not for one like it.
  const ItemData copy = wood;

  Describe(copy.Item, const_cast<ItemData*>(&copy));
  EXPECT_FALSE(Shown(Panel + "SellButton")) << "an equal entry outside the chest cannot be sold";

  Describe(wood.Item, &wood);
  ASSERT_TRUE(Shown(Panel + "SellButton"));
  EXPECT_EQ(TextAt(Panel + "SellButton/Text"), "[Sell]\n (2 [Crowns])");
  const int32_t crowns = player().Crowns;
  // The sale takes the entry out of the chest, so wood must not be read after this line.
  Tap(Panel + "SellButton");
  EXPECT_EQ(player().Crowns, crowns + 2) << "a resource sells at once";
  EXPECT_TRUE(player().ChestItems.empty());
  EXPECT_EQ(TextAt(Panel + "FullText"), "[YouSold] [WoodResource]!\n\n(+2 [Crowns])");
  EXPECT_FALSE(Shown(Panel + "SellButton"));
}

TEST_F(InfoPanelTest, SellingEquipmentOrAToolAsksOnceThenSellsOneUnit) {
  player().TutorialStep = 3;
  struct Case {
    const char* Name;
    Item Sold;
    int32_t Power;
    int32_t Price;
  };
  // Armour and weapon fetch half their power here, 150 giving 75 and 120 giving 60. The tool has
  // no power, so its price has another source; its durability is set to 7 below.
  for (const Case& c : {Case{"a tool", WoodTool(2), 0, 27}, Case{"an armour piece", LightArmor(2), 150, 75},
                        Case{"a weapon", OneHandWeapon(2), 120, 60}}) {
    SCOPED_TRACE(c.Name);
    player().ChestItems.clear();
    ItemData& entry = *Chest::AddItem(Session(), c.Sold, 2, c.Power, std::nullopt, 0).front();
    if (c.Sold.Type == ItemTypes::Tool) entry.Durability = 7;
    // Sums the units over all entries, so the count holds whether the two pieces share an entry or
    // take one each.
    const auto units = [this] {
      int32_t held = 0;
      for (const ItemData& kept : player().ChestItems) held += kept.Nb;
      return held;
    };
    const int32_t crowns = player().Crowns;
    Describe(entry.Item, &entry);
    Tap(Panel + "SellButton");
    EXPECT_EQ(player().Crowns, crowns) << "nothing is sold before the player confirms";
    EXPECT_EQ(units(), 2);
    // The question reuses the card: the sell button goes and the action button takes over, so a
    // sale needs two different presses.
    EXPECT_EQ(TextAt(Panel + "FullText"), "[SellConfirm]");
    EXPECT_FALSE(Shown(Panel + "SellButton")) << "the question is asked once, not again";
    ASSERT_TRUE(Shown(Panel + "ActionButton"));
    EXPECT_EQ(TextAt(Panel + "ActionButton/Text"), "[Sell]");

    Tap(Panel + "ActionButton");
    EXPECT_EQ(player().Crowns, crowns + c.Price);
    EXPECT_EQ(units(), 1) << "one unit is sold";
    EXPECT_EQ(TextAt(Panel + "FullText").rfind("[YouSold] ", 0), 0u);
  }
}

TEST_F(InfoPanelTest, TheSellButtonOfAOneCrownItemNamesTheCrownInTheSingular) {
  // Three units are held, but the price on the button is that of one.
  ItemData& wood = *Chest::AddItem(Session(), WoodBase(1), 3, 0, std::nullopt, 0).front();
  Describe(wood.Item, &wood);
  EXPECT_EQ(TextAt(Panel + "SellButton/Text"), "[Sell]\n (1 [Crown])");
}

TEST_F(InfoPanelTest, ASellButtonShownBeforeTheChestChangedSellsNothing) {
  player().TutorialStep = 3;
  ItemData& first = *Chest::AddItem(Session(), LightArmor(), 1, 100, std::nullopt, 0).front();
  Describe(first.Item, &first);
  Chest::AddItem(Session(), HeavyArmor(), 1, 300, std::nullopt, 0);
  Chest::DoRemoveItem(Session(), &player().ChestItems.front(), 1);  // the heavy armour now sits where the light one was

  const int32_t crowns = player().Crowns;
  // The button still carries the sale of the light armour. Finding some entry at the remembered
  // place is not enough, or the heavy armour would be sold in its stead; the unchanged crowns and
  // the one entry left show that nothing went.
  Object(Panel + "SellButton").GetComponent<engine::Button>()->Click();
  EXPECT_EQ(player().Crowns, crowns);
  EXPECT_EQ(player().ChestItems.size(), 1u);
}

TEST_F(InfoPanelTest, TheActionButtonRunsOnlyTheLastActionWithOrWithoutTheActionPointMark) {
  std::vector<std::string> ran;
  // The marked request comes first and is never pressed, so the plain one has to replace its
  // action and take its mark away.
  for (bool withActionPoint : {true, false}) {
    SCOPED_TRACE(withActionPoint);
    InfoPanelRequest request = InfoPanelRequest::Message("Plant here?");
    request.ButtonAction = [&ran, withActionPoint] { ran.push_back(withActionPoint ? "marked" : "plain"); };
    request.ButtonText = "Go";
    request.WithActionPoint = withActionPoint;
    PanelManager::ShowInfoPanel(Session(), request);
    EXPECT_TRUE(Shown(Panel + "ActionButton"));
    EXPECT_EQ(TextAt(Panel + "ActionButton/Text"), "Go");
    EXPECT_EQ(Shown(Panel + "ActionButton/ActionPointImage"), withActionPoint);
  }
  Tap(Panel + "ActionButton");
  // The whole list is compared, so an action left from the first request or a second run of the
  // last would show.
  EXPECT_EQ(ran, std::vector<std::string>{"plain"});
}

TEST_F(InfoPanelTest, TheSlotCountsTheUnitsOfOneCraftOnTheCraftScreenWhileTheChestIsClosed) {
  Item wood = MakeItem(40, "T1_WOOD", ItemTypes::Resource, ItemSubtypes::Wood, 1, true);
  wood.NbCrafts = 3;
  Item single = wood;
  single.NbCrafts = 1;
  struct Case {
    const char* Name;
    const char* Screen;
    bool ChestOpen;
    Item Shown;
    bool CountShown;
  };
  // The first row meets all three conditions for the count and each later row breaks just one: the
  // chest is open, the craft gives one unit, or the screen is another.
  for (const Case& given : {Case{"craft screen", "Craft", false, wood, true},
                            Case{"chest open", "Craft", true, wood, false},
                            Case{"one unit a craft", "Craft", false, single, false},
                            Case{"world screen", "World", false, wood, false}}) {
    SCOPED_TRACE(given.Name);
    ASSERT_TRUE(Game().LoadScene(given.Screen));
    Frames(1);
    // Set after the scene is loaded, so that the row's choice stands whatever the scene did to the
    // canvas.
    PanelManager::SetCanvasEnabled(&Object("ChestCanvas"), given.ChestOpen);
    Describe(given.Shown, nullptr);
    EXPECT_EQ(Shown(Panel + "ItemSlot/Text"), given.CountShown);
    if (given.CountShown) {
      EXPECT_EQ(TextAt(Panel + "ItemSlot/Text"), "3");
    }
  }
}

TEST_F(InfoPanelTest, AHelpButtonShowsItsTranslatedText) {
  Translations.Texts["HelpChest"] = "Your goods live here.";
  // The handler gets the key and not the text, so the lookup is part of the test. The result is a
  // plain message, without an item slot.
  Object("GlobalDatas").AddComponent<UIEventManager>().OnClickDisplayInfoPanel("HelpChest");
  EXPECT_EQ(TextAt(Panel + "FullText"), "Your goods live here.");
  EXPECT_FALSE(Shown(Panel + "ItemSlot"));
}

}  // namespace
}  // namespace game::testing
