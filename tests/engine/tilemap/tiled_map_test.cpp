/*
 * Checks the loading of Tiled JSON maps into named tile layers, first from a fixture and then from
 * small texts written to a temporary folder. Load takes the map file and the resources folder,
 * against which picture names are formed, and hands back either a map or an error message. The bad
 * files are all derived from one sound map by replacing a piece of its text, or are short texts of
 * their own. The sound map has its own test, so that a refusal can be put down to the change made.
 */
#include "engine/tilemap/tiled_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// The fixture folder also serves as the resources folder in the calls to Load.
const std::filesystem::path Fixtures = std::filesystem::path(TIERLANDS_TEST_FIXTURES) / "engine/tilemap";

TEST(TiledMapTest, LayersLoadWithRowZeroOnTopAndTheOriginAtTheBottomLeft) {
  base::Result<TiledMap> map = TiledMap::Load(Fixtures / "Maps/tiny.tmj", Fixtures);
  ASSERT_TRUE(map) << map.Error().Message;
  EXPECT_EQ(map.Value().Width(), 3);
  EXPECT_EQ(map.Value().Height(), 2);
  EXPECT_EQ(map.Value().TileSize(), 64);
  // The origin is the cell of the map's lower-left tile. With 3 x 2 tiles the map covers x -1 to 1
  // and y 5 to 6.
  EXPECT_EQ(map.Value().Origin(), (GridCell{-1, 5}));
  ASSERT_EQ(map.Value().Layers().size(), 2u) << "the object layer is skipped";

  const Tilemap* ground = map.Value().FindLayer("Ground");
  // Stops the test before a null layer is dereferenced below.
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->Visible());
  // Row 0 of the file is the top row, y 6; its "picture" property wins over the image for gid 2; the last
  // gid carries the horizontal-flip bit and is still tile 2.
  EXPECT_THAT(ground->Cells(), ElementsAre(Pair(GridCell{0, 5}, Tile{"Sprites/Tiles/Grass"}),
                                           Pair(GridCell{1, 5}, Tile{"Sprites/Tiles/DeepWater"}),
                                           Pair(GridCell{-1, 6}, Tile{"Sprites/Tiles/Grass"}),
                                           Pair(GridCell{0, 6}, Tile{"Sprites/Tiles/DeepWater"}),
                                           Pair(GridCell{1, 6}, Tile{"Sprites/Tiles/Grass"})));

  const Tilemap* wood = map.Value().FindLayer("Templates/Wood");
  ASSERT_NE(wood, nullptr) << "a group's layers are named under the group";
  EXPECT_FALSE(wood->Visible());
  // A hidden layer still keeps its tiles; visibility is just a flag on it.
  EXPECT_THAT(wood->OccupiedCells(), ElementsAre(GridCell{1, 5}, GridCell{-1, 6}));
  EXPECT_EQ(*wood->GetTile({1, 5}), (Tile{"Sprites/Tiles/Forest"}));

  EXPECT_EQ(map.Value().FindLayer("Wood"), nullptr);
  EXPECT_EQ(map.Value().FindLayer("Notes"), nullptr);
}

// A sound one-layer map, 2 x 2, that each case below breaks in one place.
constexpr const char* SoundMap = R"({
  "orientation": "orthogonal", "infinite": false, "width": 2, "height": 2, "tilewidth": 64, "tileheight": 64,
  "tilesets": [{"firstgid": 1, "name": "Ground", "tiles": [
    {"id": 0, "properties": [{"name": "picture", "type": "string", "value": "Sprites/Tiles/Grass"}]},
    {"id": 1, "image": "../Sprites/Tiles/Rock.svg"}]}],
  "layers": [{"name": "Blocked", "type": "tilelayer", "width": 2, "height": 2, "data": [1, 2, 0, 1]}]
})";

// Replaces the first occurrence only, so the searched text must be long enough to hit the right
// place. For example, "width": 2, "height": 2 appears first in the map's header, and the layer's
// own size is reached by adding "data" to the search.
std::string Broken(std::string_view from, std::string_view to) {
  std::string text = SoundMap;
  size_t at = text.find(from);
  // A fatal ASSERT cannot be used in a function that returns a value, so a missing text is
  // reported here and the map goes back unchanged.
  EXPECT_NE(at, std::string::npos) << "the case must change something: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(TiledMapTest, TheSoundMapOfTheBadFileCasesLoads) {
  tierlands::testing::TempFolder folder;
  // The file goes into Maps so that the image path ../Sprites/Tiles/Rock.svg leads back into the
  // folder passed as the resources folder.
  std::filesystem::path file = folder.Write("Maps/map.tmj", SoundMap);
  base::Result<TiledMap> map = TiledMap::Load(file, folder.Path());
  ASSERT_TRUE(map) << map.Error().Message;
  // The data 1, 2, 0, 1 is two tiles wide and its first row is the top one, so gid 1 lands at (0,
  // 1) and gid 2 at (1, 1). Gid 2 minus firstgid 1 is tile 1, whose image path becomes a picture
  // name without its extension.
  EXPECT_EQ(*map.Value().FindLayer("Blocked")->GetTile({0, 1}), (Tile{"Sprites/Tiles/Grass"}));
  EXPECT_EQ(*map.Value().FindLayer("Blocked")->GetTile({1, 1}), (Tile{"Sprites/Tiles/Rock"}));
}

TEST(TiledMapTest, BadFilesAreRefusedWithAnErrorNamingTheFileAndThePlace) {
  // Some cases turn on arithmetic. Gid 7 stands at index 3, which is row 1 column 1 in a map two
  // wide, and is tile 7 - 1 = 6. A layer of 1 x 4 still holds four tiles, so counting them would
  // not catch it and the sizes themselves must be compared. From Maps, ../../Rock.svg climbs one
  // folder above the resources.
  const struct {
    const char* Name;
    std::string Text;
    const char* ExpectedFragment;
  } cases[] = {
      {"not JSON", "{\"width\": 2,", "not valid JSON"},
      {"not an object", "[]", "expected a Tiled map object"},
      {"isometric", Broken("\"orthogonal\"", "\"isometric\""), "orientation \"isometric\" is not supported"},
      {"infinite", Broken("\"infinite\": false", "\"infinite\": true"), "infinite maps are not supported"},
      {"no width", Broken("\"width\": 2, \"height\": 2, \"tilewidth\"", "\"height\": 2, \"tilewidth\""),
       "missing \"width\""},
      {"non-square tiles", Broken("\"tileheight\": 64", "\"tileheight\": 32"), "tiles must be square"},
      {"external tileset",
       Broken("{\"firstgid\": 1, \"name\": \"Ground\",", "{\"firstgid\": 1, \"source\": \"g.tsj\","),
       "tileset \"g.tsj\" is an external file"},
      {"compressed data",
       Broken("\"data\": [1, 2, 0, 1]",
              "\"encoding\": \"base64\", \"compression\": \"zlib\", \"data\": \"eJxjZAAAAAQAAg==\""),
       "layer \"Blocked\": only plain CSV tile data is read"},
      {"base64 data",
       Broken("\"data\": [1, 2, 0, 1]", "\"encoding\": \"base64\", \"data\": \"AQAAAAIAAAAAAAAAAQAAAA==\""),
       "only plain CSV tile data is read"},
      {"short data", Broken("[1, 2, 0, 1]", "[1, 2, 0]"), "layer \"Blocked\": holds 3 tiles, expected 4 (2 x 2)"},
      {"layer size differs", Broken("\"width\": 2, \"height\": 2, \"data\"", "\"width\": 1, \"height\": 4, \"data\""),
       "the layer's size differs from the map's"},
      {"gid past every tileset", Broken("[1, 2, 0, 1]", "[1, 2, 0, 7]"),
       "layer \"Blocked\": row 1 column 1: tile 6 of tileset \"Ground\" names no picture"},
      {"gid below every tileset", Broken("\"firstgid\": 1", "\"firstgid\": 5"),
       "row 0 column 0: gid 1 is in no tileset"},
      {"a gid that is not a number", Broken("[1, 2, 0, 1]", "[1, \"2\", 0, 1]"),
       "row 0 column 1: a tile must be a gid"},
      {"a tile without a picture", Broken("{\"id\": 1, \"image\": \"../Sprites/Tiles/Rock.svg\"}", "{\"id\": 1}"),
       "tile 1 of tileset \"Ground\" names no picture"},
      {"an image outside the resources", Broken("../Sprites/Tiles/Rock.svg", "../../Rock.svg"),
       "tileset \"Ground\": tile 1: image \"../../Rock.svg\" is not under the resources folder"},
      {"a picture that is not a text", Broken("\"value\": \"Sprites/Tiles/Grass\"", "\"value\": 3"),
       "tile 0: the \"picture\" property must be"},
      {"two layers of one name",
       Broken("\"data\": [1, 2, 0, 1]}]",
              "\"data\": [1, 2, 0, 1]}, {\"name\": \"Blocked\", \"type\": \"tilelayer\", \"width\": 2, "
              "\"height\": 2, \"data\": [0, 0, 0, 0]}]"),
       "layer \"Blocked\": two layers have this name"},
      {"an origin that is not whole",
       Broken("\"tilesets\"",
              "\"properties\": [{\"name\": \"originX\", \"type\": \"float\", \"value\": 1.5}], \"tilesets\""),
       "map property \"originX\" must be a whole number"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    // A fresh folder for each case keeps the file of one case from being read by the next.
    tierlands::testing::TempFolder folder;
    std::filesystem::path file = folder.Write("Maps/map.tmj", row.Text);
    base::Result<TiledMap> map = TiledMap::Load(file, folder.Path());
    ASSERT_FALSE(map);
    // The message must start the complaint with the full path and a colon, so that a user with
    // many maps can find the bad one.
    EXPECT_THAT(map.Error().Message, HasSubstr(file.string() + ": "));
    EXPECT_THAT(map.Error().Message, HasSubstr(row.ExpectedFragment));
  }
}

TEST(TiledMapTest, AMissingFileIsAnErrorNamingIt) {
  base::Result<TiledMap> map = TiledMap::Load(Fixtures / "Maps/absent.tmj", Fixtures);
  // An unreadable file comes back as an error value like a malformed one, so callers have one way
  // of failing to handle.
  ASSERT_FALSE(map);
  EXPECT_THAT(map.Error().Message, HasSubstr((Fixtures / "Maps/absent.tmj").string()));
  EXPECT_THAT(map.Error().Message, HasSubstr("cannot read the map"));
}

}  // namespace
}  // namespace engine
