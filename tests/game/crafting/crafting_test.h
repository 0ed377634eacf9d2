// The fixture of the crafting rules: the game's own catalogue (the one the server serves), a fresh player at
// tier 1 in every specialization with a 40-place chest and 24 action points, recording services and
// achievement checks, and repeatable draws.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/crafting/recipe.h"
#include "game/records/item.h"
#include "tests/game/progression/progression_test.h"

namespace game::testing {

class CraftingTest : public ProgressionTest {
 protected:
  void SetUp() override;

  // A new player, services and achievement checks, for the next case of a table.
  void Fresh() {
    TearDown();
    StartNewSession();
    Services = {};
    Achievements = {};
    SetUp();
  }
  // The catalogue item of that name; the test fails at once when there is none.
  Item Catalogue(const std::string& name);
  void SetTier(SpecializationTypes type, int32_t tier);
  // Puts nb units of the catalogue resource of that name in the chest, as one stack.
  ItemData& Hold(const std::string& name, int32_t nb);
  // Puts every entry of the recipe in the chest in its count.
  void HoldRecipe(const Recipe& recipe);
  // The units of the first stack of the item in the chest; 0 when there is none.
  int32_t Units(const std::string& name);
  // The recipe as (name, count) pairs in order.
  static std::vector<std::pair<std::string, int32_t>> Named(const Recipe& recipe);
};

}  // namespace game::testing
