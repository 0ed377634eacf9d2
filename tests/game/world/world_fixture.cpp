/*
 * Prepares a session for world tests, then drives and inspects it. SetUp loads the catalogue and
 * fixes the random seed; Enter stores a record on the server before the world is entered, so the
 * game starts from it. Run feeds script lines to the running application, and DumpWorld goes
 * through Run to read the world back as JSON. FreeNeighbours reads the map file instead, so its
 * answer does not depend on the running game.
 */
#include "tests/game/world/world_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/runner/script_runner.h"
#include "game/core/item_database.h"
#include "game/core/utils.h"
#include "game/ui/world/world_script_commands.h"
#include "game/world/world_tilemaps.h"

namespace game::testing {

void WorldTest::SetUp() {
  StartupTest::SetUp();
  std::ifstream file(std::string(TIERLANDS_DATA_DIR) + "/catalogue.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(ItemDatabase::LoadItemDatabaseFromDocument(Session().Catalogue(), text.str())) << "the shipped catalogue";
  // Every test starts from the same generator state, so random draws do not depend on which tests
  // ran before.
  Utils::SeedRandom(1);
}

Player WorldTest::Returning(Cell at) const {
  Player player;
  player.DeviceUniqueIdentifier = Device;
  // One past the twelfth and last quest, so no tutorial step is pending.
  player.TutorialStep = 13;
  player.NbChestSlotsUnlocked = 20;
  player.Crowns = 1000;
  player.WorldX = at.x;
  player.WorldY = at.y;
  for (SpecializationTypes type : {SpecializationTypes::Mineral, SpecializationTypes::Wood,
                                   SpecializationTypes::Leather, SpecializationTypes::Fire, SpecializationTypes::Ice,
                                   SpecializationTypes::Lightning, SpecializationTypes::Earth}) {
    player.SpecializationsTier.Set(type, 1);
    player.SpecializationsXp.Set(type, 0);
  }
  return player;
}

Item WorldTest::CatalogueItem(const std::string& name) {
  std::optional<Item> item = ItemDatabase::GetItemByName(Session().Catalogue(), name);
  // This check does not stop the test: a missing name is reported, and the caller goes on with a
  // default Item.
  EXPECT_TRUE(item.has_value()) << "the catalogue has no " << name;
  return item.value_or(Item{});
}

ItemData WorldTest::Entry(const std::string& name, int32_t nb, bool equipped, Elements element, int32_t level) {
  ItemData entry(CatalogueItem(name), nb, 0, element, level);
  entry.IsEquipped = equipped;
  return entry;
}

void WorldTest::Enter(const Player& saved) {
  PutServerRecord(saved);
  EnterWorld();
  // One frame lets start-up put its message up; hiding the panel before that would leave it open,
  // and an open panel stops moves.
  Frames(1);
  // The player reads and closes what start-up showed (the daily reward).
  Services.HideCanvasHelper(GameServices::Canvas::InfoPanelCanvas);
  Services.Messages.clear();
}

std::string WorldTest::Run(const std::string& script) {
  std::ostringstream out;
  std::ostringstream errors;
  // Each call makes a new runner, but the application and clock are the fixture's, so a later
  // script continues from where the last one left the game.
  engine::ScriptRunner runner(Application(), GameClock(), out);
  AddWorldScriptCommands(runner);
  std::istringstream lines(script);
  EXPECT_EQ(runner.Run(lines, "test script", errors), 0) << errors.str();
  return out.str();
}

rapidjson::Document WorldTest::DumpWorld() {
  rapidjson::Document dump;
  dump.Parse(Run("dump world\n").c_str());
  EXPECT_FALSE(dump.HasParseError());
  return dump;
}

void WorldTest::SeedSoThat(const std::function<bool()>& draws) {
  for (uint32_t seed = 0; seed < 1000000; ++seed) {
    Utils::SeedRandom(seed);
    if (!draws()) continue;
    // The trial draws have advanced the generator, so the seed is set again. If seed 7 is the
    // first to pass, the caller gets a generator that has drawn nothing since seed 7.
    Utils::SeedRandom(seed);
    return;
  }
  FAIL() << "no seed gives the draws asked for";
}

std::vector<Cell> WorldTest::FreeNeighbours(Cell cell) const {
  // Loaded on the first call and shared by later ones, since the map file is the same for every
  // test.
  static const WorldTilemaps maps =
      WorldTilemaps::Load(std::string(TIERLANDS_ASSETS_DIR) + "/" + WorldTilemaps::MapResource).Value();
  std::vector<Cell> free;
  // The order is left, up, down, right; callers that compare with another list sort both or
  // compare sizes.
  for (Cell next : {Cell(cell.x - 1, cell.y), Cell(cell.x, cell.y + 1), Cell(cell.x, cell.y - 1),
                    Cell(cell.x + 1, cell.y)})
    if (!maps.BlockedTilemap.HasTile({next.x, next.y})) free.push_back(next);
  return free;
}

}  // namespace game::testing
