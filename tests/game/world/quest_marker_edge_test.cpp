// The tutorial's pointer at the map's edge, for a quest whose place lies off the screen: it waits on the edge,
// turned toward the place, and never on something else to tap there (another city's plots, the city card).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/runner/app.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_handles.h"
#include "game/ui/tutorial/quest_marker.h"
#include "game/world/world_manager.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

class QuestMarkerEdgeTest : public WorldTest {
 protected:
  // The objects to tap under the pointer's picture, sampled finely over the whole square it is drawn in.
  std::set<std::string> TappableUnderPointer() {
    const QuestMarker& marker = *ScreenHandles::Of(Session()).Marker.Get();
    const engine::Vector2 tip = marker.Current()->Tip;
    const float turn = marker.Pointer->Rect.Rotation * std::numbers::pi_v<float> / 180;
    const engine::Vector2 along{std::sin(turn), std::cos(turn)};  // the picture points down the screen, turned
    const engine::Vector2 across{-along.Y, along.X};
    std::vector<engine::Vector2> points;
    constexpr int Samples = 12;
    for (int back = 0; back <= Samples; ++back)
      for (int side = -Samples / 2; side <= Samples / 2; ++side) {
        const float b = QuestMarker::PointerSize * back / Samples, s = QuestMarker::PointerSize * side / Samples;
        points.push_back({tip.X - along.X * b + across.X * s, tip.Y - along.Y * b + across.Y * s});
      }
    std::set<std::string> found;
    for (const engine::GameObject* target : engine::App::Current()->Interface().PressTargetsAt(points))
      if (target && target->GetComponent<engine::Selectable>()) found.insert(target->Path());
    return found;
  }
};

// The harvest quest with the pickaxe worn, near the Earth city: the nearest mine lies off the screen's right,
// where the edge beside it holds the next city's locked plots.
TEST_F(QuestMarkerEdgeTest, TheEdgePointerSlidesOffTheOtherCitysPlots) {
  Player player = Returning({1, 13});
  player.TutorialStep = 6;
  player.ChestItems.push_back(Entry("T1_MINERAL_TOOL", 1, true));
  Enter(player);
  Run("frames 60\n");

  const QuestMarker* marker = ScreenHandles::Of(Session()).Marker.Get();
  ASSERT_TRUE(marker && marker->Current()) << "no marker for the harvest quest";
  const std::string target = marker->Current()->Target;
  ASSERT_TRUE(target.starts_with("cell ")) << target;
  const Cell mine = [&] {
    Cell cell{};
    std::sscanf(target.c_str(), "cell %d %d", &cell.x, &cell.y);
    return cell;
  }();
  EXPECT_NE(std::find(WorldManager::Mines().begin(), WorldManager::Mines().end(), mine), WorldManager::Mines().end())
      << target << " is no mine";
  const engine::Vector2 tip = marker->Current()->Tip;
  EXPECT_FLOAT_EQ(tip.X, 720 - 56) << "the pointer waits on the map's right edge";
  EXPECT_EQ(TappableUnderPointer(), std::set<std::string>{}) << "at " << tip.X << ", " << tip.Y;
}

}  // namespace
}  // namespace game::testing
