// Content check: every button, toggle, dropdown and slider of every screen and template that can be pressed is
// a touch target of at least 88 x 88 logical pixels on the 720-wide screen, as a fingertip needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/rect_geometry.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/ui/world/the_camera.h"
#include "game/world/world_manager.h"
#include "tests/game/ui/panels_fixture.h"

namespace game::testing {
namespace {

constexpr float MinimumTarget = 88;

// The files of an assets folder as resource names ("Dungeon", "ItemSlots/ItemSlot").
std::vector<std::string> ResourcesIn(const std::string& folder) {
  const std::filesystem::path root = std::filesystem::path(TIERLANDS_ASSETS_DIR) / folder;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

class TouchTargetsTest : public PanelsTest {
 protected:
  // "path: w x h" for every pressable element of the world smaller than a fingertip, hidden ones included.
  std::vector<std::string> Undersized() {
    Frames(1);
    std::vector<std::string> small;
    Game().ForEachObject(true, [&](engine::GameObject& object) {
      // A bar that only shows a value (a specialization's progress) is no touch target.
      const auto* pressable = object.GetComponent<engine::Selectable>();
      if (!pressable || !pressable->Interactable) return;
      // A farm plot takes its map cell's size on screen each frame (below).
      if (object.Tag() == "FarmSlot") return;
      const engine::Vector2 size = engine::RectGeometry::Size(object);
      if (size.X + 0.5f < MinimumTarget || size.Y + 0.5f < MinimumTarget)
        small.push_back(object.Path() + ": " + std::to_string(int(size.X)) + " x " + std::to_string(int(size.Y)));
    });
    return small;
  }
};

TEST_F(TouchTargetsTest, EveryScreensPressableElementsAreAFingertipWide) {
  const std::vector<std::string> scenes = ResourcesIn("Scenes");
  ASSERT_FALSE(scenes.empty());
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(Game().LoadScene(scene)) << scene;
    EXPECT_EQ(Undersized(), std::vector<std::string>{});
  }
}

// Farm plots answer only in their city, where the camera zooms in: a map cell is a fingertip wide there.
TEST_F(TouchTargetsTest, AFarmPlotIsAFingertipWideAtTheCitysZoom) {
  const float pixelsPerUnit = engine::ScreenHeight / (2 * TheCamera::CityOrthographicSize);
  EXPECT_GE(WorldManager::CellSize(Session()) * pixelsPerUnit, MinimumTarget);
}

TEST_F(TouchTargetsTest, EveryTemplatesPressableElementsAreAFingertipWide) {
  const std::vector<std::string> templates = ResourcesIn("Prefabs");
  ASSERT_FALSE(templates.empty());
  for (const std::string& name : templates) {
    SCOPED_TRACE(name);
    auto made = Game().Instantiate("Prefabs/" + name, &Object("UICanvas"));
    ASSERT_TRUE(made) << made.Error().Message;
    std::vector<std::string> small = Undersized();
    EXPECT_EQ(small, std::vector<std::string>{});
    made.Value()->Destroy();
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
