/*
 * Builds the state each crafting test starts from and gives the helpers to fill and read the
 * chest. SetUp runs before each test, and again from Fresh, so it loads the catalogue into
 * whatever session is current and sets tiers, places, points and random seed anew. The helpers
 * work on that session's player.
 */
#include "tests/game/crafting/crafting_test.h"

#include <stdexcept>

#include "engine/platform/whole_file.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/records/enum_names.h"

namespace game::testing {

void CraftingTest::SetUp() {
  ProgressionTest::SetUp();
  // Read once per process; a failed read throws, and the next SetUp tries again.
  static const std::string catalogue = [] {
    base::Result<std::string> read = engine::WholeFile::Read(TIERLANDS_DATA_DIR "/catalogue.json");
    if (!read) throw std::runtime_error(read.Error().ToString());
    return read.Value();
  }();
  ASSERT_TRUE(ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), catalogue));
  for (SpecializationTypes type : EnumMembers<SpecializationTypes>()) SetTier(type, 1);
  player().NbChestSlotsUnlocked = 40;
  player().ActionPoints = 24;
  Utils::SeedRandom(12);
  // Empties the log so that a test finds just its own errors in it.
  engine::ErrorLog::TakeRecent();
}

Item CraftingTest::Catalogue(const std::string& name) {
  std::optional<Item> item = ItemDatabase::GetItemByName(Session().Catalogue(), name);
  if (!item) throw std::runtime_error("the catalogue has no " + name);
  return *item;
}

void CraftingTest::SetTier(SpecializationTypes type, int32_t tier) {
  player().SpecializationsTier.Set(type, tier);
  // Experience goes back to 0 with the tier, so points earned later count from a known start.
  player().SpecializationsXp.Set(type, 0);
}

ItemData& CraftingTest::Hold(const std::string& name, int32_t nb) {
  return player().ChestItems.emplace_back(Catalogue(name), nb, 0, std::nullopt, 0);
}

void CraftingTest::HoldRecipe(const Recipe& recipe) {
  for (const RecipeEntry& entry : recipe.Entries) Hold(entry.Resource.Name, entry.Count);
}

int32_t CraftingTest::Units(const std::string& name) {
  for (const ItemData& entry : player().ChestItems)
    if (entry.Item.Name == name) return entry.Nb;
  return 0;
}

std::vector<std::pair<std::string, int32_t>> CraftingTest::Named(const Recipe& recipe) {
  std::vector<std::pair<std::string, int32_t>> named;
  for (const RecipeEntry& entry : recipe.Entries) named.emplace_back(entry.Resource.Name, entry.Count);
  return named;
}

}  // namespace game::testing
