/*
 * Checks item lookups, kind tests, picture lookups and catalogue loading against a small hand-made
 * catalogue. The fixture puts that catalogue into the session before each of its tests and empties
 * the error log, so a test can compare the log with exactly the lines its own calls produce.
 * Taking the log also clears it, which lets one test check several steps in turn. The picture
 * tests add a temporary resource root on top and put the earlier root back afterwards, since the
 * root and the log are shared by the whole process.
 */
#include "game/core/item_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"
#include "game/records/enum_names.h"
#include "tests/game/support/game_state_test.h"
#include "tests/game/support/temp_folder.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tier is 1 for every item made here, even one named T2, so no test may draw on it. Leaving out
// the image gives no value at all, which GetSprite treats differently from an image name that has
// no picture.
Item MakeItem(int32_t id, std::string name, ItemTypes type, ItemSubtypes subtype,
              std::optional<std::string> image = std::nullopt) {
  Item item;
  item.Id = id;
  item.Name = std::move(name);
  item.Image = std::move(image);
  item.Tier = 1;
  item.Type = type;
  item.Subtype = subtype;
  return item;
}

// A small catalogue with one item of each kind the rules tell apart, and two traps: a second "T1_WOOD" that
// must never be found, and an entry named in small letters.
std::vector<Item> FixtureCatalogue() {
  return {
      MakeItem(1, "T1_WOOD_BASE", ItemTypes::Resource, ItemSubtypes::Wood),
      MakeItem(2, "T1_WOOD", ItemTypes::Resource, ItemSubtypes::Wood),
      MakeItem(3, "T1_ICE", ItemTypes::Resource, ItemSubtypes::Ice),
      MakeItem(4, "T1_ICE_SEED", ItemTypes::Seed, ItemSubtypes::Ice),
      MakeItem(5, "T1_WOOD_TOOL", ItemTypes::Tool, ItemSubtypes::Wood),
      MakeItem(6, "T2_MEDIUM_HELMET", ItemTypes::Helmet, ItemSubtypes::Medium),
      MakeItem(7, "T1_ONEHAND_WEAPON", ItemTypes::Weapon, ItemSubtypes::OneHand),
      MakeItem(8, "T1_EARTH_COMPANION", ItemTypes::Companion, ItemSubtypes::Earth),
      MakeItem(9, "FIRE_RUNE", ItemTypes::Enchantment, ItemSubtypes::Fire),
      MakeItem(10, "T1_WOOD", ItemTypes::Resource, ItemSubtypes::Wood),
      MakeItem(11, "t1_small", ItemTypes::Resource, ItemSubtypes::Wood),
      MakeItem(12, "T1_FIRE_SEED", ItemTypes::Seed, ItemSubtypes::Fire),
  };
}

class ItemDatabaseTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::ErrorLog::SetEchoToStderr(false);
    // Drops whatever was logged before this point; otherwise the checks for an empty or exact log
    // would fail on lines from elsewhere.
    engine::ErrorLog::TakeRecent();
    Session().Catalogue().Database = FixtureCatalogue();
  }
  void TearDown() override {
    GameStateTest::TearDown();
    engine::ErrorLog::SetEchoToStderr(true);
  }
  // Gives the first entry of that exact name, so "T1_WOOD" means id 2 and never id 10. The
  // reference points into the catalogue's vector and is no longer valid once a test clears,
  // replaces or reloads the catalogue.
  const Item& Named(std::string_view name) {
    for (const Item& item : Session().Catalogue().Database) {
      if (item.Name == name) return item;
    }
    // A misspelt name stops the test here, where a default item could let a check for "not found"
    // pass by accident.
    throw std::logic_error("no fixture item " + std::string(name));
  }
};

// --- Lookups by name ------------------------------------------------------------------------------------------

TEST_F(ItemDatabaseTest, GetItemByNameConvertsTheAskedNameToCapitals) {
  const struct {
    const char* Asked;
    std::optional<int32_t> ExpectedId;
  } cases[] = {
      {"T1_WOOD_BASE", 1},
      {"t1_wood_base", 1},
      {"T1_Wood_Base", 1},
      {"T1_WOOD", 2},  // the first of two entries of that name, in catalogue order
      {"T1_Wood", 2},
      {"t1_small", std::nullopt},  // catalogue names are not converted
      {"T1_SMALL", std::nullopt},
      {"T1_WOOD_BASE ", std::nullopt},
      {"", std::nullopt},
      {"T9_NOTHING", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Item> found = ItemDatabase::GetItemByName(Session().Catalogue(), c.Asked);
    if (c.ExpectedId) {
      ASSERT_TRUE(found) << c.Asked;
      // The id is compared because the name can't tell the two "T1_WOOD" entries apart: 2 is the
      // first and 10 the second.
      EXPECT_EQ(found->Id, *c.ExpectedId) << c.Asked;
    } else {
      EXPECT_FALSE(found) << c.Asked;
    }
  }
}

TEST_F(ItemDatabaseTest, GetItemByNameOnAnEmptyCatalogueFindsNothing) {
  Session().Catalogue().Database.clear();
  EXPECT_FALSE(ItemDatabase::GetItemByName(Session().Catalogue(), "T1_WOOD"));
}

TEST_F(ItemDatabaseTest, GetBaseItemIdFromSeedGivesTheGood) {
  // "T1_ICE_SEED" without its last five characters is "T1_ICE", which is then looked up by name.
  const std::optional<Item> good = ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(), Named("T1_ICE_SEED"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Name, "T1_ICE");
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), IsEmpty());
}

TEST_F(ItemDatabaseTest, GetBaseItemIdFromSeedOfANonSeedLogsAndStillCutsTheEnding) {
  const std::optional<Item> good = ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(), Named("T1_WOOD_TOOL"));
  ASSERT_TRUE(good);
  // The cut goes by length, not by what the ending says: "_TOOL" is as long as "_SEED", so
  // "T1_WOOD_TOOL" becomes "T1_WOOD" and finds its first entry. The wrong type is reported in the
  // log but does not stop the lookup.
  EXPECT_EQ(good->Id, 2);
  EXPECT_THAT(engine::ErrorLog::TakeRecent(),
              ElementsAre("GetBaseItemIdFromSeed() is not a Seed item : T1_WOOD_TOOL"));
}

TEST_F(ItemDatabaseTest, GetBaseItemIdFromSeedWithoutAGoodIsNone) {
  // T1_FIRE is not in the fixture; names shorter than the ending name nothing at all.
  EXPECT_FALSE(ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(), Named("T1_FIRE_SEED")));
  // Cutting five characters from "_SEED" leaves an empty name, which matches no entry.
  EXPECT_FALSE(ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(),
                                                   MakeItem(20, "_SEED", ItemTypes::Seed, ItemSubtypes::Fire)));
  // With four characters there are fewer than the cut needs, so the length has to be checked
  // before cutting.
  EXPECT_FALSE(ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(),
                                                   MakeItem(21, "SEED", ItemTypes::Seed, ItemSubtypes::Fire)));
  EXPECT_FALSE(ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(),
                                                   MakeItem(22, "", ItemTypes::Seed, ItemSubtypes::Fire)));
  // A seed whose good is absent is an ordinary result and is not logged; the log line is kept for
  // items of the wrong type.
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), IsEmpty());
}

// --- Kind tests -----------------------------------------------------------------------------------------------

TEST_F(ItemDatabaseTest, KindTestsOfItems) {
  // Type and subtype both count. The tool has subtype Wood yet is no resource, the rune has
  // subtype Fire yet is no seed, and a seed of subtype Wood is no seed because Wood is not an
  // element. A tool can be equipped although it is neither armour nor weapon.
  const struct {
    Item Subject;
    bool Seed, Resource, ArmorOrWeapon, Armor, Equippable;
  } cases[] = {
      {Named("T1_WOOD_BASE"), false, true, false, false, false},
      {Named("T1_ICE"), false, false, false, false, false},  // an elemental good is no resource kind
      {Named("T1_ICE_SEED"), true, false, false, false, false},
      {Named("T1_WOOD_TOOL"), false, false, false, false, true},
      {Named("T2_MEDIUM_HELMET"), false, false, true, true, true},
      {Named("T1_ONEHAND_WEAPON"), false, false, true, false, true},
      {Named("T1_EARTH_COMPANION"), false, false, false, false, false},
      {Named("FIRE_RUNE"), false, false, false, false, false},  // Fire, but not of Type Seed
      {MakeItem(30, "ODD_SEED", ItemTypes::Seed, ItemSubtypes::Wood), false, false, false, false, false},
      // No member is named after this weapon, so its specialization falls back to LightArmor: an armour type.
      {MakeItem(32, "ODD_WEAPON", ItemTypes::Weapon, ItemSubtypes::Light), false, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Subject.Name);
    EXPECT_EQ(ItemDatabase::IsSeed(c.Subject), c.Seed);
    EXPECT_EQ(ItemDatabase::IsResource(c.Subject), c.Resource);
    EXPECT_EQ(ItemDatabase::IsArmorOrWeapon(c.Subject), c.ArmorOrWeapon);
    EXPECT_EQ(ItemDatabase::IsArmor(c.Subject), c.Armor);
    EXPECT_EQ(ItemDatabase::IsEquippable(c.Subject), c.Equippable);
  }
}

TEST(ItemDatabaseKinds, KindTestsOfSpecializationsByTheirValueRanges) {
  // Walks all members, so a new one is tested without a change here. The kinds are bands of the
  // numeric value: up to 18 armour and weapons, 19 to 21 resources, 22 and above seeds. A member
  // inserted in the middle shifts the later ones into another band.
  for (SpecializationTypes specialization : EnumMembers<SpecializationTypes>()) {
    const int32_t value = static_cast<int32_t>(specialization);
    SCOPED_TRACE(std::string(EnumName(specialization)));
    EXPECT_EQ(ItemDatabase::IsArmorOrWeapon(specialization), value <= 18);
    EXPECT_EQ(ItemDatabase::IsResource(specialization), value >= 19 && value <= 21);
    EXPECT_EQ(ItemDatabase::IsSeed(specialization), value >= 22);
  }
  // The loop checks numbers alone and would still pass if members swapped places, so one member on
  // each side of the seed limit is also checked by name.
  EXPECT_FALSE(ItemDatabase::IsSeed(SpecializationTypes::Mineral));
  EXPECT_TRUE(ItemDatabase::IsSeed(SpecializationTypes::Earth));
}

TEST_F(ItemDatabaseTest, IsBaseResourceLooksForTheEndingAndLogsANonResource) {
  EXPECT_TRUE(ItemDatabase::IsBaseResource(Named("T1_WOOD_BASE")));
  EXPECT_FALSE(ItemDatabase::IsBaseResource(Named("T1_WOOD")));
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), IsEmpty());

  EXPECT_FALSE(ItemDatabase::IsBaseResource(Named("T1_WOOD_TOOL")));
  // "_BASE" stands in the middle of this name and still counts, so the search is not tied to the
  // end of the text. As with the tool above, the wrong type adds a log line but does not change
  // the answer.
  EXPECT_TRUE(ItemDatabase::IsBaseResource(MakeItem(40, "T1_X_BASE_SEED", ItemTypes::Seed, ItemSubtypes::Fire)));
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), ElementsAre("IsBaseResource() is not a Resource : T1_WOOD_TOOL",
                                                          "IsBaseResource() is not a Resource : T1_X_BASE_SEED"));
}

// --- Pictures -------------------------------------------------------------------------------------------------

class ItemSpriteTest : public ItemDatabaseTest {
 protected:
  void SetUp() override {
    ItemDatabaseTest::SetUp();
    for (const char* file : {"Sprites/Items/WOOD.png", "Sprites/Items/WOOD_FARM.png", "Sprites/Items/T1_ICE.svg",
                             "Sprites/Items/T0_bg.png", "Sprites/Items/T3_bg.png", "Sprites/outside.png"}) {
      Root.Write(file, "picture");
    }
    // The root belongs to the whole process, so it has to be read before it is replaced; TearDown
    // needs it to put later tests back on their own resources.
    PreviousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(Root.Path());
  }
  void TearDown() override {
    engine::Resources::SetRoot(PreviousRoot);
    ItemDatabaseTest::TearDown();
  }
  // As a member the folder outlives TearDown, so the resource root has already moved away from it
  // when it is destroyed.
  tierlands::testing::TempFolder Root;
  std::filesystem::path PreviousRoot;
};

TEST_F(ItemSpriteTest, GetSpriteUsesImageElseNameAndTheFarmEnding) {
  // The farm form adds "_FARM" to the chosen name, so WOOD becomes WOOD_FARM. There is no way back
  // to a second choice: a missing farm picture does not give the plain one, and the image
  // "MISSING" does not fall back to the name T1_ICE, although that picture exists.
  const struct {
    const char* Case;
    std::optional<std::string> Image;
    bool IsFarm;
    std::optional<std::string> ExpectedPath;
  } cases[] = {
      {"Image set", "WOOD", false, "Sprites/Items/WOOD"},
      {"Image set, farm form", "WOOD", true, "Sprites/Items/WOOD_FARM"},
      {"no Image: the Name", std::nullopt, false, "Sprites/Items/T1_ICE"},
      {"no Image, no farm picture", std::nullopt, true, std::nullopt},
      {"an empty Image is a name too", "", false, std::nullopt},
      {"Image without a picture", "MISSING", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const Item item = MakeItem(50, "T1_ICE", ItemTypes::Resource, ItemSubtypes::Ice, c.Image);
    const std::optional<engine::Sprite> sprite = ItemDatabase::GetSprite(item, c.IsFarm);
    if (c.ExpectedPath) {
      ASSERT_TRUE(sprite) << c.Case;
      EXPECT_EQ(sprite->Path, *c.ExpectedPath) << c.Case;
      // Path carries no extension, while File is the real file found for it: a .png for WOOD and
      // an .svg for T1_ICE.
      EXPECT_TRUE(std::filesystem::exists(sprite->File)) << c.Case;
    } else {
      EXPECT_FALSE(sprite) << c.Case;
    }
  }
  // A picture that does not exist is not logged, unlike a name that is refused.
  EXPECT_THAT(engine::ErrorLog::TakeRecent(), IsEmpty());
}

TEST_F(ItemSpriteTest, GetSpriteNeverLeavesTheItemsFolder) {
  // "Sprites/outside.png" exists: a picture name from the catalogue must not reach it.
  for (const std::string& image : {std::string("../outside"), std::string("..\\outside"), std::string("WOOD\0x", 6)}) {
    // The third name is built with a length of 6 to keep its zero byte. Cut at that byte it would
    // read "WOOD", which has a picture, so the full length must be checked.
    const Item item = MakeItem(51, "T1_EVIL", ItemTypes::Resource, ItemSubtypes::Wood, image);
    EXPECT_FALSE(ItemDatabase::GetSprite(item, false)) << image;
  }
  // Without an image the item's name becomes the file name, so it has to pass the same check.
  EXPECT_FALSE(ItemDatabase::GetSprite(MakeItem(52, "../outside", ItemTypes::Resource, ItemSubtypes::Wood), false));
  // One log line for each refused name: three images and one item name.
  EXPECT_EQ(engine::ErrorLog::TakeRecent().size(), 4u);
}

TEST_F(ItemSpriteTest, GetBackgroundSpriteOfATier) {
  const auto empty = ItemDatabase::GetBackgroundSprite(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Path, "Sprites/Items/T0_bg");
  const auto third = ItemDatabase::GetBackgroundSprite(3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Path, "Sprites/Items/T3_bg");
  // Only tiers 0 and 3 have a file in the fixture, so 7 finds nothing, and a negative tier
  // likewise gives no picture rather than an error.
  EXPECT_FALSE(ItemDatabase::GetBackgroundSprite(7));
  EXPECT_FALSE(ItemDatabase::GetBackgroundSprite(-1));
}

// --- Loading --------------------------------------------------------------------------------------------------

constexpr std::string_view TwoItems = R"([
  {"Id": 101, "Name": "T1_WOOD_BASE", "Image": "WOOD_BASE", "Tier": 1, "Type": "Resource", "Subtype": "Wood",
   "Stackable": true},
  {"Id": 141, "Name": "T1_WOOD_TOOL", "Image": null, "Tier": 1, "Type": 10, "Subtype": 1, "MaxDurability": 20}
])";

TEST_F(ItemDatabaseTest, LoadingReplacesTheWholeCatalogueInDocumentOrder) {
  ASSERT_TRUE(ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), TwoItems));
  ASSERT_EQ(Session().Catalogue().Database.size(), 2u);
  EXPECT_EQ(Session().Catalogue().Database[0].Name, "T1_WOOD_BASE");
  EXPECT_EQ(Session().Catalogue().Database[1].Name, "T1_WOOD_TOOL");
  // This entry gives its type as the number 10 and the first gives its type as a name; the loader
  // takes both forms.
  EXPECT_EQ(Session().Catalogue().Database[1].Type, ItemTypes::Tool);
  // A null in the document becomes no value, so GetSprite will use the item's name.
  EXPECT_EQ(Session().Catalogue().Database[1].Image, std::nullopt);
  EXPECT_FALSE(ItemDatabase::GetItemByName(Session().Catalogue(), "T1_ICE_SEED"))
      << "entries of the earlier catalogue are dropped";

  ASSERT_TRUE(ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), TwoItems));
  EXPECT_EQ(Session().Catalogue().Database.size(), 2u) << "a second load leaves one copy of each entry";
}

TEST_F(ItemDatabaseTest, AFailedLoadLeavesTheCatalogueAsItWasAndSaysWhy) {
  // A copy, since a reference would change along with the catalogue and the comparison below would
  // always hold.
  const std::vector<Item> before = Session().Catalogue().Database;
  for (std::string_view bad : {std::string_view("not json"), std::string_view(R"([{"Id": 1, "Tier": "one"}])"),
                               std::string_view(R"({"Id": 1})"), std::string_view(R"([{"Id": 1)")}) {
    const base::Result<> loaded = ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), bad);
    ASSERT_FALSE(loaded) << bad;
    // The four texts fail in different ways: not JSON, a word where a number belongs, an object
    // instead of a list, and a list cut short. To pass them all, the new list must be complete
    // before it replaces the old one.
    EXPECT_EQ(Session().Catalogue().Database, before) << bad;
    // Taking the log in every round empties it, so one line is expected each time and not a
    // growing number.
    const std::vector<std::string> log = engine::ErrorLog::TakeRecent();
    ASSERT_EQ(log.size(), 1u) << bad;
    // The log line ends with the text of the returned error, so the caller and the log give the
    // same reason.
    EXPECT_EQ(log[0], "LoadItemDatabase() could not read the catalogue: " + loaded.Error().ToString());
  }
}

}  // namespace
}  // namespace game
