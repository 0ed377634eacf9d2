/*
 * Checks where the grid, the vertical list and the scroll list put their children, and how tall a
 * container becomes when it fits its content. Each test builds elements through the fixture, sets
 * the layout's fields, runs a layout pass or a frame, and reads the resulting screen rectangles
 * through RectGeometry. A change to the children or to the layout's fields is followed by such a
 * pass before any bounds are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/vertical_list.h"
#include "interface_fixture.h"

namespace engine {
namespace {

class LayoutTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // Sets only a size, since the parent's layout decides the positions. The pointers come back in
  // creation order, so index i is "Child" i; the vector owns none of them.
  std::vector<GameObject*> AddChildren(GameObject& parent, int count, Vector2 size = {10, 10}) {
    std::vector<GameObject*> children;
    for (int i = 0; i < count; ++i) {
      GameObject& child = Game.Game().CreateObject("Child" + std::to_string(i), &parent);
      child.Rect.Size = size;
      children.push_back(&child);
    }
    return children;
  }
};

TEST_F(LayoutTest, GridPlacesActiveChildrenInRowsAndFitsItsHeight) {
  GameObject& grid = Element("Grid", 0, 100, 600, 10);
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.CellSize = {112, 112};
  layout.Spacing = {12, 12};
  layout.Padding = {12, 12, 12, 12};
  layout.FitHeight = true;
  std::vector<GameObject*> cells = AddChildren(grid, 7);
  // An inactive child takes no cell and leaves no gap: cell 2 moves into the second place and six
  // cells remain to be placed.
  cells[1]->SetActive(false);
  // With 5 per row, cell 6 is the sixth active one and starts row two at y 112 + 124 = 236. With 2
  // per row it ends row three at y 112 + 2 * 124 = 360. A count of 0 lets the width decide.
  struct Case {
    int CellsPerRow;
    std::vector<ScreenRect> Expected;  // of cells 0, 2, 6
    float Height;
  } cases[] = {
      {5, {{12, 112, 112, 112}, {136, 112, 112, 112}, {12, 236, 112, 112}}, 12 + 112 + 12 + 112 + 12},
      {2, {{12, 112, 112, 112}, {136, 112, 112, 112}, {136, 360, 112, 112}}, 12 + 3 * 112 + 2 * 12 + 12},
      {0, {{12, 112, 112, 112}, {136, 112, 112, 112}, {136, 236, 112, 112}}, 12 + 112 + 12 + 112 + 12},
  };
  for (const Case& c : cases) {
    layout.CellsPerRow = c.CellsPerRow;
    InterfaceLayout::Apply(Game.Game());
    EXPECT_EQ(RectGeometry::Bounds(*cells[0]), c.Expected[0]) << c.CellsPerRow;
    EXPECT_EQ(RectGeometry::Bounds(*cells[2]), c.Expected[1]) << c.CellsPerRow;
    EXPECT_EQ(RectGeometry::Bounds(*cells[6]), c.Expected[2]) << c.CellsPerRow;
    EXPECT_FLOAT_EQ(RectGeometry::Size(grid).Y, c.Height) << c.CellsPerRow;
  }
  EXPECT_EQ(layout.Columns(), 4) << "600 wide less padding holds 4 cells of 112 + 12";
}

// With no cells there is no spacing either, so the height drops from 500 to the padding alone, 8 +
// 8.
TEST_F(LayoutTest, AnEmptyGridFitsToItsPadding) {
  GameObject& grid = Element("Grid", 0, 0, 600, 500);
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.Padding = {0, 8, 0, 8};
  layout.FitHeight = true;
  InterfaceLayout::Apply(Game.Game());
  EXPECT_FLOAT_EQ(RectGeometry::Size(grid).Y, 16);
}

TEST_F(LayoutTest, VerticalListStacksChildrenAndStretchesThem) {
  GameObject& list = Element("List", 0, 0, 300, 10);
  VerticalList& layout = list.AddComponent<VerticalList>();
  layout.Spacing = 5;
  layout.Padding = {10, 20, 10, 20};
  layout.FitHeight = true;
  std::vector<GameObject*> rows = AddChildren(list, 3, {50, 40});
  rows[2]->Rect.Size.Y = 60;
  // Tops follow from 20 padding, each height and 5 spacing: 20, 20 + 40 + 5 = 65, then 110. The
  // width 50 is replaced by 300 - 10 - 10 = 280, while each row keeps its own height.
  InterfaceLayout::Apply(Game.Game());
  EXPECT_EQ(RectGeometry::Bounds(*rows[0]), (ScreenRect{10, 20, 280, 40}));
  EXPECT_EQ(RectGeometry::Bounds(*rows[1]), (ScreenRect{10, 65, 280, 40}));
  EXPECT_EQ(RectGeometry::Bounds(*rows[2]), (ScreenRect{10, 110, 280, 60}));
  EXPECT_FLOAT_EQ(RectGeometry::Size(list).Y, 190);
}

TEST_F(LayoutTest, AScrollListKeepsItsOffsetWithinAContentThatShrinks) {
  GameObject& view = Element("View", 0, 0, 300, 300);
  ScrollList& scroll = view.AddComponent<ScrollList>();
  GameObject& content = Game.Game().CreateObject("Content", &view);
  // Anchored across the view's top edge, so the content is as wide as the view and grows downwards
  // when the grid fits its height.
  content.Rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}};
  GridLayout& grid = content.AddComponent<GridLayout>();
  grid.CellSize = {100, 100};
  grid.CellsPerRow = 3;
  grid.FitHeight = true;
  std::vector<GameObject*> cells = AddChildren(content, 12);  // 4 rows: 400 high
  scroll.Content = content.Self();
  InterfaceLayout::Apply(Game.Game());
  scroll.SetOffset({0, 250});
  // 400 of content in a view of 300 leaves 100 to scroll, so the 250 asked for is cut to 100.
  EXPECT_FLOAT_EQ(scroll.Offset().Y, 100);
  // Three cells remain, one row of 100, which is shorter than the view: the frame must bring the
  // old offset of 100 back to 0.
  for (size_t i = 3; i < cells.size(); ++i) cells[i]->Destroy();
  Frames(1);
  EXPECT_FLOAT_EQ(scroll.Offset().Y, 0);
  EXPECT_FLOAT_EQ(RectGeometry::Bounds(*cells[0]).Y, 0);
}

}  // namespace
}  // namespace engine
