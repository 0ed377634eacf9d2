// What lifting the finger from a slot offers: the chest filtered to an empty equipment place, planting a seed
// in a waiting plot, equip or unequip for owned gear, the recipe of a craftable item, details only; and that a
// lift ending a drag does nothing. Also the drawing of the reward templates.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_geometry.h"
#include "game/core/utils.h"
#include "game/progression/chest.h"
#include "game/progression/player_data.h"
#include "game/ui/item_slot.h"
#include "game/ui/panel_manager.h"
#include "tests/game/support/test_items.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

// Ends in a slash, so a child's name can be appended directly. The canvas above it is addressed by
// its own name, as InfoOpen() does.
const std::string Info = "InfoPanelCanvas/InfoPanel/";

// Starts each test with five places in the chest panel and nothing of the test's own in them. The
// helpers below show the chest, tap its first place and read back the info panel that the tap may
// have opened.
class ItemSlotTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // Place(index) throws when the panel has no such child, so the places have to exist before a
    // test reaches for them.
    AddChestPlaces(5);
  }
  // Shows the chest with entry alone in place 0 and lifts a finger from it.
  void TapOnlyEntry(const Item& item, int32_t power = 0) {
    // With older entries gone, the added item is also ChestItems.front(), which the tests read
    // after the tap.
    player().ChestItems.clear();
    Chest::AddItem(Session(), item, 1, power, std::nullopt, 0);
    TapPlaceZero();
  }
  void TapPlaceZero() {
    // An info panel left over from an earlier round would make InfoOpen() true without any help
    // from this tap.
    PanelManager::HideInfoPanel(Session());
    PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
    // The grid sets its children at the end of a frame, and the tap aims at the centre of the
    // place, so it must wait for that.
    Frames(1);
    Tap(Place(0));
  }
  // These three read only what the player could see. ButtonLabel() gives an empty string for a
  // hidden button, whatever text the button still holds, so comparing with "" means that no action
  // is offered.
  bool InfoOpen() { return CanvasOpen("InfoPanelCanvas"); }
  std::string Message() { return TextAt(Info + "FullText"); }
  std::string ButtonLabel() { return Shown(Info + "ActionButton") ? TextAt(Info + "ActionButton/Text") : ""; }
};

// The seed is tier 2. A fire tier of 1 is refused even in the fire city, 2 is enough but fails on
// the ice city, and 3 in the fire city gets the plant button and no message.
TEST_F(ItemSlotTest, ASeedWhileAPlotWaitsIsCheckedForTierFirstThenForTheCitysElement) {
  Item seed = FireSeed();
  seed.Tier = 2;
  struct Case {
    const char* Name;
    int32_t FireTier;
    Elements City;
    std::string Message;
    std::string Button;
  };
  const Case cases[] = {
      {"tier too low, even in the right city", 1, Elements::Fire, "[NoLevelPlant]", ""},
      {"wrong city", 2, Elements::Ice, "[PlantWrongElement]", ""},
      {"right city", 3, Elements::Fire, "", "[Plant]"},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.Name);
    // Zero is a real plot and still counts as one waiting for a seed; it must not be taken for "no
    // plot".
    player().FarmSlotToPlant = 0;
    player().CurrentCity = City(2, {}, given.City);
    player().SpecializationsTier.Set(SpecializationTypes::Fire, given.FireTier);
    TapOnlyEntry(seed);
    ASSERT_TRUE(InfoOpen());
    EXPECT_EQ(Message(), given.Message);
    EXPECT_EQ(ButtonLabel(), given.Button);
    // The price in action points and the seed's own picture belong to the planting offer, so they
    // are looked for only where a button is expected.
    if (!given.Button.empty()) {
      EXPECT_TRUE(Shown(Info + "ActionButton/ActionPointImage"));
      EXPECT_TRUE(Shown(Info + "ItemSlot"));
    }
  }
  // Each round refills the chest with one seed, so this speaks for the last round: offering to
  // plant must not use up the seed before the button is pressed.
  EXPECT_EQ(player().ChestItems.front().Nb, 1) << "nothing was planted";
}

TEST_F(ItemSlotTest, TheWrongCityMessageNamesTheSeedsElementAndItsCity) {
  // Replaces the default "[key]" answer with a text that has placeholders. The element and city
  // names have no text of their own here, so they come back in brackets and show which keys were
  // filled in.
  Translations.Texts["PlantWrongElement"] = "A {ELEMENT} seed grows in the {CITY}.";
  player().FarmSlotToPlant = 1;
  player().CurrentCity = City(2, {}, Elements::Ice);
  // A high tier rules out the tier message and leaves the city's element as the only obstacle.
  player().SpecializationsTier.Set(SpecializationTypes::Fire, 6);
  TapOnlyEntry(FireSeed());
  EXPECT_EQ(Message(), "A [Fire] seed grows in the [FireCity].");
  EXPECT_FALSE(Shown(Info + "ItemSlot"));
}

// The helmet is tier 2 throughout. A helmet tier of 2 allows equipping, or unequipping if it is
// worn, while a tier of 1 removes the button but still opens the details.
TEST_F(ItemSlotTest, OwnedGearOffersEquipOrUnequipUpToThePlayersTier) {
  struct Case {
    const char* Name;
    int32_t HelmetTier;
    bool Equipped;
    std::string Button;
  };
  for (const Case& given : {Case{"at the player's tier", 2, false, "[Equip]"},
                            Case{"worn", 2, true, "[Unequip]"},
                            Case{"above the player's tier", 1, false, ""}}) {
    SCOPED_TRACE(given.Name);
    player().SpecializationsTier.Set(SpecializationTypes::LightHelmet, given.HelmetTier);
    player().ChestItems.clear();
    Chest::AddItem(Session(), LightHelmet(2), 1, 180, std::nullopt, 0);
    // Marks the entry as worn directly, without going through the equip action, so only the
    // label's dependence on the flag is tested.
    player().ChestItems.front().IsEquipped = given.Equipped;
    TapPlaceZero();
    ASSERT_TRUE(InfoOpen());
    EXPECT_EQ(ButtonLabel(), given.Button);
    // Equipping costs no action points, so an offered button must not show their picture. With an
    // empty label the expression is false whatever the picture does.
    EXPECT_FALSE(Shown(Info + "ActionButton/ActionPointImage") && !given.Button.empty());
    // Expected in all three rounds, so neither wearing the piece nor lacking the tier takes the
    // sell button away.
    EXPECT_TRUE(Shown(Info + "SellButton"));
  }
}

// The weapon tier matches the tier 2 weapon, so the tap offers the equip button, and the second
// tap presses it.
TEST_F(ItemSlotTest, TheEquipButtonWearsThePieceAndRedrawsTheChest) {
  player().SpecializationsTier.Set(SpecializationTypes::OneHandWeapon, 2);
  TapOnlyEntry(OneHandWeapon(2), 180);
  Tap(Info + "ActionButton");
  EXPECT_TRUE(player().ChestItems.front().IsEquipped);
  // The single worn piece has power 180, and that becomes the highest power reached.
  EXPECT_EQ(player().MaxPowerReached, 180);
  EXPECT_FALSE(InfoOpen());
  // The chest is not shown again by the test, so the equipped border can only come from a redraw
  // made by the button press itself.
  auto* border = Place(0).GetComponent<ItemSlot>()->Border->GetComponent<engine::Image>();
  EXPECT_TRUE(border->Enabled());
  EXPECT_EQ(border->SpritePath(), "Sprites/Items/BorderEquipped");
  // Comparing the whole list also fails if the step is reported twice or another step comes with
  // it.
  EXPECT_EQ(Services.QuestSteps, std::vector<int32_t>{5});
}

TEST_F(ItemSlotTest, AnEmptyEquipmentPlaceOpensTheChestOnItsKindWithoutTheFilter) {
  Chest::AddItem(Session(), LightHelmet(2), 1, 180, std::nullopt, 0);
  // The armour is there to be filtered out: without the filter it would take up a second place in
  // the chest.
  Chest::AddItem(Session(), LightArmor(2), 1, 150, std::nullopt, 0);
  engine::GameObject* place = ItemSlot::GenerateItemSlot(Session(), "ItemSlot", Object("UICanvas"), std::nullopt,
                                                         nullptr, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_NE(place, nullptr);
  // A slot with no item but with a kind of its own is what makes the tap open the chest on that
  // kind.
  place->GetComponent<ItemSlot>()->SlotItemType = ItemTypes::Helmet;
  // A panel that was opened and closed again must leave the slot able to take the tap.
  PanelManager::ShowInfoPanel(Session(), InfoPanelRequest::Message("covering the map"));
  PanelManager::HideInfoPanel(Session());
  Frames(1);
  Tap(*place);
  EXPECT_TRUE(CanvasOpen("ChestCanvas"));
  EXPECT_FALSE(Shown("ChestCanvas/ChestPanel/ChestDropdown"));
  // Two entries are owned, yet only the helmet is drawn and the next place stays empty, which
  // shows the filter at work. The hidden dropdown keeps the player from changing it.
  EXPECT_EQ(Place(0).GetComponent<ItemSlot>()->Item->Type, ItemTypes::Helmet);
  EXPECT_FALSE(Place(1).GetComponent<ItemSlot>()->Item);
}

// The contrast to the test above: these places hold no item and the chest is shown for all kinds,
// so there is neither an entry to describe nor a kind to filter by.
TEST_F(ItemSlotTest, AnEmptyPlaceOfAnyKindOffersNothing) {
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  Tap(Place(0));
  EXPECT_FALSE(InfoOpen());
}

TEST_F(ItemSlotTest, AnInformationOnlySlotShowsDetailsWithoutAnyButton) {
  // A tier well above the weapon's makes sure that the missing button comes from ForceOnlyInfo and
  // not from a tier that is too low.
  player().SpecializationsTier.Set(SpecializationTypes::OneHandWeapon, 6);
  // The entry is built on its own and never added to the chest, so the slot describes something
  // the player does not hold.
  const ItemData lost(OneHandWeapon(2), 1, 150, std::nullopt, 0);
  engine::GameObject* slot = ItemSlot::GenerateItemSlot(Session(), "ItemSlot", Object("UICanvas"), lost.Item, &lost,
                                                        std::string("150P"), std::nullopt, std::nullopt);
  slot->GetComponent<ItemSlot>()->ForceOnlyInfo = true;
  Frames(1);
  Tap(*slot);
  ASSERT_TRUE(InfoOpen());
  EXPECT_FALSE(Shown(Info + "ActionButton"));
  EXPECT_FALSE(Shown(Info + "SellButton"));
  // Searches for the power line only, since the info text may hold other details around it.
  EXPECT_NE(TextAt(Info + "ItemInfoText").find("[Power]: 150P"), std::string::npos);
}

// The armour needs tier 3. At 3 it is selected and the panel has no message; at 2 the message
// names the armour and T3 and nothing is selected. An item that cannot be crafted opens nothing,
// whatever the tier.
TEST_F(ItemSlotTest, ACatalogueItemSelectsItsRecipeOrNamesTheTierItNeeds) {
  Item armour = LightArmor(3);
  armour.IsCraftable = true;
  Item notCraftable = WoodBase(1);
  struct Case {
    const char* Name;
    Item Tapped;
    int32_t Tier;
    bool Opens;
    std::string Message;
    bool Selected;
  };
  const Case cases[] = {
      {"craftable at the player's tier", armour, 3, true, "", true},
      {"craftable above the player's tier", armour, 2, true, "[NoRecipeFound][LightArmor] T3", false},
      {"not craftable", notCraftable, 6, false, "", false},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.Name);
    // The selection lives in the session and outlasts a round. Without the reset, the second round
    // would still see the armour chosen in the first.
    Session().ItemSelected.reset();
    PanelManager::HideInfoPanel(Session());
    player().SpecializationsTier.Set(SpecializationTypes::LightArmor, given.Tier);
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(Session(), "ItemSlotCraft", Object("UICanvas"), given.Tapped,
                                                          nullptr, std::nullopt, std::nullopt, std::nullopt);
    Frames(1);
    Tap(*slot);
    EXPECT_EQ(InfoOpen(), given.Opens);
    if (given.Opens) {
      EXPECT_EQ(Message(), given.Message);
      EXPECT_FALSE(Shown(Info + "ActionButton"));
    }
    EXPECT_EQ(Session().ItemSelected.has_value(), given.Selected);
    // Removes this round's slot and lets a frame pass, so the next tap meets only the slot made
    // for it.
    slot->Destroy();
    Frames(1);
  }
}

TEST_F(ItemSlotTest, ALiftThatEndsADragOffersNothing) {
  Chest::AddItem(Session(), WoodBase(1), 4, 0, std::nullopt, 0);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  DragFrom(Place(0));
  EXPECT_FALSE(InfoOpen());
  // The same place must answer a plain tap; otherwise the drag could have passed just because the
  // slot was dead.
  Tap(Place(0));
  EXPECT_TRUE(InfoOpen()) << "the same place answers a tap";
}

TEST_F(ItemSlotTest, ASlotWithoutInteractionOffersNothing) {
  Chest::AddItem(Session(), WoodBase(1), 4, 0, std::nullopt, 0);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  // The drag test shows that a place with this same entry answers a tap, so here the flag alone
  // makes the difference.
  Place(0).GetComponent<ItemSlot>()->IsNoInteraction = true;
  Frames(1);
  Tap(Place(0));
  EXPECT_FALSE(InfoOpen());
}

// These templates are drawn without an item, so the picture comes from the template and only the
// given text is filled in.
TEST_F(ItemSlotTest, RewardTemplatesKeepTheirOwnPictureAndShowOnlyTheirText) {
  for (const char* name : {"ItemSlotGold", "ItemSlotChest", "ItemSlotActionPoint", "ItemSlotDungeonPoint",
                           "ItemSlotAchievement"}) {
    SCOPED_TRACE(name);
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(Session(), name, Object("UICanvas"), std::nullopt, nullptr,
                                                          std::string("100"), std::nullopt, std::nullopt);
    ASSERT_NE(slot, nullptr);
    ItemSlot& drawn = *slot->GetComponent<ItemSlot>();
    EXPECT_FALSE(drawn.TierText);
    EXPECT_EQ(drawn.Text->GetComponent<engine::Text>()->Content(), "100");
    auto* picture = drawn.Image->GetComponent<engine::Image>();
    EXPECT_TRUE(picture->Enabled());
    // rfind with position 0 can match only at the very start, so this checks the path's prefix and
    // leaves the rest of the name open.
    EXPECT_EQ(picture->SpritePath().rfind("Sprites/UI/Icon", 0), 0u) << picture->SpritePath();
  }
}

TEST_F(ItemSlotTest, EveryItemTemplateHasItsPartsAndDrawsAnItem) {
  // Tier 4 appears as "IV" and as the T4 background, and power 350 with enchantment level 2
  // appears as the text "350P2".
  const ItemData entry(LightArmor(4), 1, 350, Elements::Lightning, 2);
  for (const char* name : {"ItemSlot", "ItemSlotSmall", "ItemSlotCraft"}) {
    SCOPED_TRACE(name);
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(Session(), name, Object("UICanvas"), entry.Item, &entry,
                                                          Utils::GetItemCountText(entry), std::nullopt,
                                                          Color{1, 0.92156863f, 0.015686275f, 1});
    ASSERT_NE(slot, nullptr);
    ItemSlot& drawn = *slot->GetComponent<ItemSlot>();
    // The parts are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(drawn.TierText && drawn.Tier && drawn.Border && drawn.Image && drawn.Text);
    EXPECT_EQ(drawn.TierText->Content(), "IV");
    EXPECT_EQ(drawn.Text->GetComponent<engine::Text>()->Content(), "350P2");
    EXPECT_EQ(drawn.Border->GetComponent<engine::Image>()->SpritePath(), "Sprites/Items/Border")
        << "an entry outside the chest never wears the equipped border";
    EXPECT_EQ(slot->GetComponent<engine::Image>()->SpritePath(), "Sprites/Items/T4_bg");
    // The entry was never put in the player's chest, so the slot must not claim an owned one.
    EXPECT_EQ(drawn.OwnedEntry(), nullptr);
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ItemSlotTest, ARightClickOrALongPressShowsTheDetailsOnlyWhateverATapWouldOffer) {
  // With this tier a tap would offer to equip the helmet, so the empty button labels below really
  // say something about the gesture.
  player().SpecializationsTier.Set(SpecializationTypes::LightHelmet, 2);
  Chest::AddItem(Session(), LightHelmet(2), 1, 180, std::nullopt, 0);
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  const engine::Vector2 centre = engine::RectGeometry::Center(Place(0));

  engine::App::Current()->Touches().SecondaryClick(centre);
  Frames(1);
  ASSERT_TRUE(InfoOpen());
  EXPECT_EQ(ButtonLabel(), "") << "details, not the equip offer of a tap";
  EXPECT_EQ(TextAt(Info + "ItemInfoText").empty(), false);

  // Closes the panel and redraws the chest, so the long press cannot pass on the details left by
  // the right click.
  PanelManager::HideInfoPanel(Session());
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  engine::App::Current()->Touches().FingerDown(0, centre);
  Frames(1);
  // Holds a little beyond the threshold, so the press already counts as long when the finger
  // lifts.
  Seconds(engine::EventSystem::LongPressSeconds + 0.1);
  engine::App::Current()->Touches().FingerUp(0, centre);
  Frames(2);
  ASSERT_TRUE(InfoOpen());
  EXPECT_EQ(ButtonLabel(), "") << "the lift after a long press is no tap";
}

// With no entry in the place there are no details to show, so even the details-only gesture opens
// nothing.
TEST_F(ItemSlotTest, ARightClickOnAnEmptyPlaceShowsNothing) {
  PanelManager::GenerateAndOrDisplayChestPanel(Session(), ItemTypes::All, false);
  Frames(1);
  engine::App::Current()->Touches().SecondaryClick(engine::RectGeometry::Center(Place(0)));
  Frames(1);
  EXPECT_FALSE(InfoOpen());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// An enchantment shows by its element's icon as well as by the border's colour, so telling the elements apart
// never rests on colour alone.
TEST_F(ItemSlotTest, AnEnchantedSlotCarriesItsElementsIconAndOthersNone) {
  struct Case {
    const char* Situation;
    Elements Element;
    int32_t Level;
    std::string Icon;  // empty: no mark
  } cases[] = {
      {"fire", Elements::Fire, 1, "Sprites/UI/IconFire"},
      {"ice", Elements::Ice, 3, "Sprites/UI/IconIce"},
      {"lightning", Elements::Lightning, 2, "Sprites/UI/IconLightning"},
      {"earth", Elements::Earth, 5, "Sprites/UI/IconEarth"},
      {"no enchantment", Elements::None, 0, ""},
  };
  // One slot per template is redrawn for all cases in turn. The case without an enchantment comes
  // last, so the mark has to be switched off after four icons and not merely left off.
  for (const char* name : {"ItemSlot", "ItemSlotSmall", "ItemSlotCraft"}) {
    engine::GameObject* slot = ItemSlot::GenerateItemSlot(Session(), name, Object("UICanvas"), std::nullopt, nullptr,
                                                          std::nullopt, std::nullopt, std::nullopt);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->GetComponent<ItemSlot>()->ElementMark) << name;
    auto* mark = slot->GetComponent<ItemSlot>()->ElementMark->GetComponent<engine::Image>();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + c.Situation);
      const ItemData entry(LightArmor(4), 1, 350, c.Element, c.Level);
      ItemSlot::UpdateItemSlot(Session(), *slot, entry.Item, &entry, Utils::GetItemCountText(entry), std::nullopt,
                               Utils::GetItemEnchantColor(&entry));
      EXPECT_EQ(mark->Enabled(), !c.Icon.empty());
      if (!c.Icon.empty()) {
        EXPECT_EQ(mark->SpritePath(), c.Icon);
      }
    }
    ItemSlot::Empty(*slot);
    EXPECT_FALSE(mark->Enabled()) << "an emptied place shows no mark";
  }
}

}  // namespace
}  // namespace game::testing
