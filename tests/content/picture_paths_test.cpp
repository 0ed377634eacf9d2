// Every picture the game asks for by a path it builds from the catalogue and its fixed tables must be among
// the app's resources, so no slot, bar or companion is ever drawn blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "game/core/item_database.h"
#include "tests/game/support/game_state_test.h"

namespace game {
namespace {

// A missing file comes back as an empty text, which SetUp turns into a failure that names the
// file.
std::string ReadCatalogue() {
  std::filesystem::path file = std::filesystem::path(TIERLANDS_DATA_DIR) / "catalogue.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the shipped catalogue into the session before each test. A failed ASSERT in SetUp keeps
// the test body from running, so the bodies can count on a catalogue that was read and is not
// empty; over an empty one their loops would pass without checking anything.
class PicturePathTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    std::string catalogue = ReadCatalogue();
    ASSERT_FALSE(catalogue.empty()) << "data/catalogue.json is missing or empty";
    base::Result<> loaded = ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), catalogue);
    ASSERT_TRUE(loaded) << loaded.Error().ToString();
    ASSERT_FALSE(Session().Catalogue().Database.empty());
  }
};

TEST_F(PicturePathTest, EveryCatalogueItemHasItsPicture) {
  for (const Item& item : Session().Catalogue().Database) {
    // The flag chooses between the item's own picture and, when true, its farm picture. The
    // message shows the item's Image, or its Name when it has none.
    EXPECT_TRUE(ItemDatabase::GetSprite(item, false).has_value())
        << item.Name << ": no picture at Sprites/Items/" << item.Image.value_or(item.Name);
  }
}

TEST_F(PicturePathTest, EveryCropThatASeedGrowsHasItsFarmPicture) {
  int seeds = 0;
  for (const Item& item : Session().Catalogue().Database) {
    if (!ItemDatabase::IsSeed(item)) continue;
    ++seeds;
    std::optional<Item> crop = ItemDatabase::GetBaseItemIdFromSeed(Session().Catalogue(), item);
    // A fatal check, because crop is dereferenced on the next line.
    ASSERT_TRUE(crop.has_value()) << item.Name << " grows nothing in the catalogue";
    EXPECT_TRUE(ItemDatabase::GetSprite(*crop, true).has_value())
        << crop->Name << ": no farm picture at Sprites/Items/" << crop->Image.value_or(crop->Name) << "_FARM";
  }
  // Without this count, a catalogue in which no item is recognised as a seed would pass with
  // nothing checked.
  EXPECT_GT(seeds, 0) << "the catalogue holds no seed";
}

TEST(PictureTablesTest, EveryTierBackgroundBarAndCompanionHasItsPicture) {
  // Missing paths are gathered and reported together, so one run shows them all.
  std::vector<std::string> missing;
  // Backgrounds start at tier 0, bars and companions at tier 1: 7 backgrounds, 6 bars and 24
  // companions are looked up.
  for (int tier = 0; tier <= 6; ++tier) {
    if (!ItemDatabase::GetBackgroundSprite(tier)) missing.push_back("Sprites/Items/T" + std::to_string(tier) + "_bg");
  }
  for (int tier = 1; tier <= 6; ++tier) {
    std::string bar = "Sprites/T" + std::to_string(tier) + "_bar";
    if (!engine::Resources::LoadSprite(bar)) missing.push_back(bar);
    for (const char* element : {"EARTH", "FIRE", "ICE", "LIGHTNING"}) {
      std::string companion = "Sprites/Companions/T" + std::to_string(tier) + "_" + element + "_COMPANION";
      if (!engine::Resources::LoadSprite(companion)) missing.push_back(companion);
    }
  }
  EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace game
