/*
 * Checks how an element's anchors, pivot, size, position, scale and rotation become a rectangle on
 * the screen, and whether a point lies inside it. Elements hang under a panel away from the
 * origin, so a result that ignored the parent's place would show. Y grows downwards, and no layout
 * pass or frame is run: the bounds follow from the rects as they stand at the call.
 */
#include "engine/ui/rect_geometry.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Allows a small difference because turning and scaling leave rounding errors in the floats; the
// label tells which case failed.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& label) {
  EXPECT_NEAR(actual.X, expected.X, 1e-3) << label;
  EXPECT_NEAR(actual.Y, expected.Y, 1e-3) << label;
  EXPECT_NEAR(actual.Width, expected.Width, 1e-3) << label;
  EXPECT_NEAR(actual.Height, expected.Height, 1e-3) << label;
}

class RectGeometryTest : public ::testing::Test {
 protected:
  // The order of these members matters: the world is built on the registry, and the panel needs
  // the screen as its parent.
  ComponentRegistry Registry;
  World Game{Registry};
  GameObject& Screen = Game.CreateObject("Canvas");
  GameObject& Panel = Game.CreateObject("Panel", &Screen);
  void SetUp() override {
    Screen.AddComponent<Canvas>();
    // A 400 x 600 panel whose top left corner is at (100, 200).
    Panel.Rect = {{0, 0}, {0, 0}, {0, 0}, {400, 600}, {100, 200}};
  }
};

TEST_F(RectGeometryTest, AnchorsPivotSizeAndPositionPlaceTheElement) {
  // For the bottom right corner, the anchor is (500, 800), the offset moves the pivot to (490,
  // 790), and the size 50 x 30 reaches back from there to (440, 760). A stretched element adds its
  // size to the parent's, so -40 leaves 360 of 400.
  struct Case {
    const char* Label;
    RectTransform Rect;
    ScreenRect Expected;
  } cases[] = {
      {"centred default", {}, {100 + 150, 200 + 250, 100, 100}},
      {"stretched over the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}}, {100, 200, 400, 600}},
      {"stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}}, {120, 210, 360, 580}},
      {"top band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 110}}, {100, 200, 400, 110}},
      {"bottom right corner", {{1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -10}}, {440, 760, 50, 30}},
      {"offset from the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {30, -40}}, {320, 450, 20, 20}},
      {"scaled about its pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}, {2, 0.5f}}, {200, 475, 200, 50}},
      {"quarter turn about its pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20}, {}, {1, 1}, 90}, {290, 450, 20, 100}},
  };
  for (const Case& c : cases) {
    GameObject& element = Game.CreateObject(c.Label, &Panel);
    element.Rect = c.Rect;
    ExpectRect(RectGeometry::Bounds(element), c.Expected, c.Label);
  }
}

TEST_F(RectGeometryTest, ATopLevelCanvasCoversTheScreenWhateverItsRect) {
  Screen.Rect.Size = {10, 10};
  ExpectRect(RectGeometry::Bounds(Screen), {0, 0, 720, 1280}, "canvas");
  GameObject& plain = Game.CreateObject("Plain");
  // Anchored along the bottom edge with its pivot there: 130 high, it starts at 1280 - 130 = 1150.
  plain.Rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 130}};
  ExpectRect(RectGeometry::Bounds(plain), {0, 1150, 720, 130}, "top-level without a canvas");
}

TEST_F(RectGeometryTest, ContainsFollowsRotationAndParentsScale) {
  GameObject& bar = Game.CreateObject("Bar", &Panel);
  // Turned about (300, 500), the 200 x 20 bar covers x 290 to 310 and y 400 to 600.
  bar.Rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {}, {1, 1}, 90};
  Vector2 centre{300, 500};
  EXPECT_TRUE(RectGeometry::Contains(bar, centre));
  EXPECT_TRUE(RectGeometry::Contains(bar, {300, 590})) << "along the turned bar";
  EXPECT_FALSE(RectGeometry::Contains(bar, {390, 500})) << "where the bar lay before turning";
  // The panel now collapses onto its pivot, so no screen point can be mapped back into the bar.
  Panel.Rect.Scale = {0, 0};
  EXPECT_FALSE(RectGeometry::Contains(bar, centre)) << "a parent scaled to nothing holds no point";
}

}  // namespace
}  // namespace engine
