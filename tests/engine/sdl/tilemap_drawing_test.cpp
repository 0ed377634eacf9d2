/*
 * Checks which sprites a tilemap turns into, and where, by reading the commands in a RenderList;
 * nothing is painted. DrawTilemap is called directly for positions and culling, and
 * SceneRenderer::Frame for the tint of each layer. The expected numbers assume a screen of 720 by
 * 1280 pixels with y running down, while the world's y runs up.
 */
#include "engine/sdl/tilemap_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/scene_renderer.h"

namespace engine::sdl {
namespace {

std::vector<SpriteCommand> Sprites(const RenderList& frame) {
  std::vector<SpriteCommand> sprites;
  // std::get throws if a command is of another kind, so a test also fails when something other
  // than a sprite is drawn.
  for (const DrawCommand& command : frame.Commands) sprites.push_back(std::get<SpriteCommand>(command));
  return sprites;
}

TEST(TilemapDrawingTest, CellsLandWhereTheCameraSeesThem) {
  Grid grid(64);
  OrthographicCamera camera;  // the world's origin at the screen's lower-left corner
  Tilemap map;
  map.SetTile({0, 0}, {"Sprites/Map/Grass"});
  map.SetTile({1, 0}, {"Sprites/Map/Water"});
  RenderList frame;
  DrawTilemap(frame, map, grid, camera);
  std::vector<SpriteCommand> sprites = Sprites(frame);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].Path, "Sprites/Map/Grass");
  // Cell (0, 0) covers world heights 0 to 64 from the bottom, so its top edge on screen is 1280 -
  // 64 = 1216.
  EXPECT_TRUE(SameRect(sprites[0].Rect, {0, 1216, 64, 64}));
  EXPECT_TRUE(SameRect(sprites[1].Rect, {64, 1216, 64, 64}));

  // Zoomed to a city: half height 450 world units over 1280 pixels, centred on cell (1, 0).
  WorldPoint city = grid.CellCenterToWorld({1, 0});
  camera.SetPosition({city.X, city.Y, -10});
  camera.SetOrthographicSize(450);
  // Starts again from an empty list, so that only the sprites of the zoomed view are counted.
  frame = {};
  DrawTilemap(frame, map, grid, camera);
  sprites = Sprites(frame);
  ASSERT_EQ(sprites.size(), 2u);
  const SDL_FRect& centre = sprites[1].Rect;
  EXPECT_NEAR(centre.x + centre.w / 2, 360, 1);
  EXPECT_NEAR(centre.y + centre.h / 2, 640, 1);
  // 1280 / 900 is about 1.42 pixels per world unit, so a cell is about 91.02 pixels wide.
  EXPECT_NEAR(centre.w, 64 * 1280.f / 900, 1);
  // Compared exactly, unlike the sizes: with cells that are not a whole number of pixels wide, a
  // small difference here would show as a seam or an overlap.
  EXPECT_EQ(sprites[0].Rect.x + sprites[0].Rect.w, sprites[1].Rect.x) << "neighbours share their edge";
}

TEST(TilemapDrawingTest, OnlyVisibleMapsAndCellsOnScreenAreDrawn) {
  Grid grid(64);
  OrthographicCamera camera;
  struct Case {
    const char* Name;
    GridCell Cell;
    bool Visible;
    size_t Expected;
  };
  // Cell 12 starts at 12 * 64 = 768, which is 48 pixels past the right edge at 720, and is still
  // drawn. Cell -5 ends at -256 and row 40 starts at 2560, both well outside.
  const Case cases[] = {
      {"on screen", {5, 5}, true, 1},        {"just past the right edge: kept for the snapping", {12, 5}, true, 1},
      {"far to the left", {-5, 5}, true, 0}, {"far above", {5, 40}, true, 0},
      {"a hidden map", {5, 5}, false, 0},
  };
  for (const Case& c : cases) {
    Tilemap map;
    map.SetTile(c.Cell, {"Sprites/Map/Grass"});
    map.SetVisible(c.Visible);
    RenderList frame;
    DrawTilemap(frame, map, grid, camera);
    EXPECT_EQ(frame.Commands.size(), c.Expected) << c.Name;
  }
}

TEST(TilemapDrawingTest, EachLayerTakesItsOwnTintAndLayersPastTheTintsDrawAsTheyAre) {
  Grid grid(64);
  OrthographicCamera camera;
  Tilemap ground, arrows;
  ground.SetTile({0, 0}, {"Sprites/Map/Grass"});
  arrows.SetTile({1, 0}, {"Sprites/Map/Arrow_Up"});
  // 140 / 255 as a float has to come back as the byte 140 in the sprite's tint.
  const Color faded{1, 1, 1, 140 / 255.0f};
  SceneRenderer renderer;
  std::vector<SpriteCommand> sprites =
      Sprites(renderer.Frame(DrawList{}, WorldLayers{&camera, &grid, {&ground, &arrows}, {Color{}, faded}}));
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].Tint, OpaqueWhite);
  EXPECT_EQ(sprites[1].Tint, (Rgba{255, 255, 255, 140}));

  // With no tints given, both layers lie past the end of the list and are drawn in plain white.
  sprites = Sprites(renderer.Frame(DrawList{}, WorldLayers{&camera, &grid, {&ground, &arrows}, {}}));
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[1].Tint, OpaqueWhite);
}

}  // namespace
}  // namespace engine::sdl
