/*
 * Checks the mapping between screen pixels and world units for a camera that looks straight at the
 * map. Screen y grows downward and world y upward, so the vertical axis is flipped around the
 * camera's position, which sits at the screen's centre. The orthographic size is half the visible
 * world height, and together with the screen height it fixes the scale for both axes. The tables
 * run each pair through both conversions, so the two must stay inverse to each other.
 */
#include "engine/tilemap/orthographic_camera.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-3) << "x";
  EXPECT_NEAR(actual.Y, expected.Y, 1e-3) << "y";
}

TEST(OrthographicCameraTest, AtStartTheWorldOriginIsTheScreensLowerLeftCorner) {
  OrthographicCamera camera;
  EXPECT_EQ(camera.Position(), (Vector3{360, 640, -10}));
  EXPECT_EQ(camera.OrthographicSize(), 640);
  // The default size 640 shows 1280 units on a screen 1280 pixels high, hence one pixel per unit.
  EXPECT_EQ(camera.PixelsPerWorldUnit(), 1);
  // For (100, 1000): x is 360 + (100 - 360) = 100, and y is 640 - (1000 - 640) = 280.
  const struct {
    Vector2 Screen;
    Vector2 World;
  } cases[] = {
      {{0, 1280}, {0, 0}},      {{0, 0}, {0, 1280}},       {{720, 0}, {720, 1280}},
      {{360, 640}, {360, 640}}, {{100, 1000}, {100, 280}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.Screen.X << ", " << row.Screen.Y);
    ExpectNear(camera.ScreenToWorld(row.Screen), row.World);
    Vector2 back = camera.WorldToScreen(row.World);
    EXPECT_NEAR(back.X, row.Screen.X, 1e-3);
    EXPECT_NEAR(back.Y, row.Screen.Y, 1e-3);
  }
}

TEST(OrthographicCameraTest, ZoomingShowsLessOfTheWorldAroundTheCamera) {
  OrthographicCamera camera;
  camera.SetPosition({480, 1248, -10});  // the centre of cell (7, 19) on a 64-unit grid
  camera.SetOrthographicSize(450);
  EXPECT_NEAR(camera.PixelsPerWorldUnit(), 1280.0f / 900, 1e-5);
  const struct {
    Vector2 Screen;
    Vector2 World;
  } cases[] = {
      {{360, 640}, {480, 1248}},
      {{360, 0}, {480, 1698}},  // the top edge is one orthographic size above the centre
      {{360, 1280}, {480, 798}},
      {{0, 640}, {480 - 253.125f, 1248}},  // half the width, 360 pixels, is 253.125 units at this size
      {{720, 1280}, {480 + 253.125f, 798}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.Screen.X << ", " << row.Screen.Y);
    ExpectNear(camera.ScreenToWorld(row.Screen), row.World);
    Vector2 back = camera.WorldToScreen(row.World);
    EXPECT_NEAR(back.X, row.Screen.X, 1e-3);
    EXPECT_NEAR(back.Y, row.Screen.Y, 1e-3);
  }
}

TEST(OrthographicCameraTest, AnotherScreenShapeKeepsTheVisibleHeight) {
  OrthographicCamera camera(1080, 1920);
  camera.SetPosition({0, 0, -10});
  camera.SetOrthographicSize(640);
  ExpectNear(camera.ScreenToWorld({540, 0}), {0, 640});
  // The scale is 1920 / (2 * 640) = 1.5 pixels per unit, so the 540 pixels from the centre to the
  // right edge are 360 units.
  ExpectNear(camera.ScreenToWorld({1080, 960}), {360, 0});
}

TEST(OrthographicCameraTest, RefusesSizesThatAreNotPositiveNumbers) {
  OrthographicCamera camera;
  EXPECT_THROW(camera.SetOrthographicSize(0), std::invalid_argument);
  EXPECT_THROW(camera.SetOrthographicSize(-450), std::invalid_argument);
  // Both refused calls above must throw before the new size is stored.
  EXPECT_EQ(camera.OrthographicSize(), 640) << "a refused size leaves the camera as it was";
  EXPECT_THROW(OrthographicCamera(0, 1280), std::invalid_argument);
}

}  // namespace
}  // namespace engine
