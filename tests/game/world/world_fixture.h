// The world map against a real tierlands-server: the start-up fixture with the headless runner's scripts on
// its virtual clock, records built from the shipped catalogue, and seeds found for the draws a test needs.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/records/cell.h"
#include "game/records/item_data.h"
#include "game/records/player.h"
#include "tests/game/startup/startup_fixture.h"

namespace game::testing {

class WorldTest : public StartupTest {
 protected:
  void SetUp() override;
  // The server serves the shipped catalogue: the map's rules build names of every tier.
  std::vector<std::string> ExtraServerFlags() const override {
    return {"--catalogue", std::string(TIERLANDS_DATA_DIR) + "/catalogue.json"};
  }

  // A returning player past the tutorial: 20 chest places, 24 action points, 1,000 crowns, standing at cell,
  // with no forests or hunting grounds yet (the start-up places them).
  Player Returning(Cell at) const;
  // The shipped catalogue's item of that name; fails the test when there is none.
  Item CatalogueItem(const std::string& name);
  ItemData Entry(const std::string& name, int32_t nb = 1, bool equipped = false, Elements element = Elements::None,
                 int32_t level = 0);

  // Stores saved on the server and enters the world with it; the start-up's message is closed.
  void Enter(const Player& saved);
  // Runs runner script lines; the test fails when a line fails. Returns what the script printed.
  std::string Run(const std::string& script);
  rapidjson::Document DumpWorld();

  // Seeds the shared generator with the first seed for which draws (the rule's draws, in its order) answers
  // true, so the rule then draws exactly those numbers.
  static void SeedSoThat(const std::function<bool()>& draws);

  // The free cells next to cell on the shipped map.
  std::vector<Cell> FreeNeighbours(Cell cell) const;
};

}  // namespace game::testing
