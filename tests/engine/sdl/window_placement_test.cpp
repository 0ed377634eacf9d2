// The window's remembered place: taken back when it is sound and still on a display, written only when changed.
#include "engine/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/support/temp_folder.h"

namespace engine::sdl {
namespace {

// SDL_Rect is a plain C struct without operator==, so two optionals of it cannot be compared
// directly. Two empty ones count as equal here, and the fields are read only when both hold a
// value.
bool Same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

TEST(WindowPlacement, ARememberedPlaceComesBackOnlyWhileItCanBeSeen) {
  tierlands::testing::TempFolder folder;
  Settings settings = Settings::Open(folder.Path());
  const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  EXPECT_FALSE(WindowPlacement::Restore(settings, displays)) << "nothing stored yet";

  // In the sliver case the window starts at (1880, 1040), so just 40 x 40 pixels lie on the first
  // display, and the second one ends at y 1024, above it. The damaged size lies on a display and
  // is refused for its measures alone.
  struct Case {
    const char* Situation;
    SDL_Rect Stored;
    std::optional<SDL_Rect> Restored;
  } cases[] = {
      {"on the first display", {100, 50, 540, 960}, SDL_Rect{100, 50, 540, 960}},
      {"on the second display", {2000, 10, 400, 700}, SDL_Rect{2000, 10, 400, 700}},
      {"mostly off the edge, enough still shows", {1800, 100, 400, 700}, SDL_Rect{1800, 100, 400, 700}},
      {"a sliver left on screen", {1880, 1040, 400, 700}, std::nullopt},
      {"on a display unplugged since", {4000, 0, 400, 700}, std::nullopt},
      {"a damaged size", {100, 100, 10, 5000}, std::nullopt},
  };
  for (const Case& c : cases) {
    WindowPlacement::Remember(settings, c.Stored);
    // The settings are opened anew from the folder, so the place must have gone through the file
    // and not merely stayed in memory.
    EXPECT_TRUE(Same(WindowPlacement::Restore(Settings::Open(folder.Path()), displays), c.Restored)) << c.Situation;
  }
}

TEST(WindowPlacement, AnUnchangedPlaceIsNotWrittenAgain) {
  tierlands::testing::TempFolder folder;
  Settings settings = Settings::Open(folder.Path());
  WindowPlacement::Remember(settings, {10, 20, 540, 960});
  // Deleting the file makes a write visible: a repeated place must not bring it back, while moving
  // x from 10 to 30 must.
  std::filesystem::remove(settings.File());
  WindowPlacement::Remember(settings, {10, 20, 540, 960});
  EXPECT_FALSE(std::filesystem::exists(settings.File()));
  WindowPlacement::Remember(settings, {30, 20, 540, 960});
  EXPECT_TRUE(std::filesystem::exists(settings.File()));
}

}  // namespace
}  // namespace engine::sdl
