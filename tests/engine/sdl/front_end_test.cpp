/*
 * Drives the two ways a screen becomes a PNG: rendering a named scene after a count of frames, and
 * a screenshot hook bound to a running app. Each test puts sample resources in place first, since
 * scenes are loaded from them, then writes into their scratch folder and reads the files back with
 * SDL_image. Results are judged by the picture's size, a pixel's colour, the clock and the error,
 * and refused requests must leave no file behind.
 */
#include "engine/sdl/front_end.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sdl/offscreen_target.h"
#include "tests/engine/sdl/sample_resources.h"
#include "tests/engine/sdl/sample_world_map.h"

namespace engine::sdl::testing {
namespace {

// The picture at file: its size, or 0 x 0 when it cannot be read.
SDL_Point PictureSize(const std::filesystem::path& file) {
  // 0 x 0 cannot be taken for a real picture, so an unreadable file fails the size checks instead
  // of crashing the test.
  SDL_Surface* picture = IMG_Load(file.c_str());
  if (picture == nullptr) return {0, 0};
  SDL_Point size{picture->w, picture->h};
  SDL_FreeSurface(picture);
  return size;
}

TEST(FrontEndTest, RendersAScreenAtAFrameToAPicture) {
  SampleResources resources;
  struct Case {
    const char* Name;
    const char* Scene;
    long Frames;
    const char* ExpectedError;  // a part of it; nullptr for success
  };
  const Case cases[] = {
      {"a screen after some frames", "SampleOptions", 30, nullptr},
      {"a screen before any frame", "SampleWorld", 0, nullptr},
      {"a screen that does not exist", "Nowhere", 1, "Scenes/Nowhere.json"},
      {"a negative count of frames", "SampleWorld", -1, "negative"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // App and clock are new for each case, so the clock starts at zero and the time checked below
    // comes from this case's frames alone.
    App app;
    VirtualClock clock;
    // Each case has its own file name; otherwise the picture of an earlier success would make a
    // failed case seem to have written one.
    std::filesystem::path file = resources.Scratch() / ("case-" + std::to_string(index++) + ".png");
    base::Result<> rendered = FrontEnd::RenderToPng(app, clock, c.Scene, c.Frames, file);
    // The error is read only after a failure; success is turned into an empty text so that both
    // outcomes can be compared as strings.
    const std::string error = rendered ? "" : rendered.Error().Message;
    if (c.ExpectedError == nullptr) {
      EXPECT_EQ(error, "") << c.Name;
      EXPECT_EQ(PictureSize(file).x, 720) << c.Name;
      EXPECT_EQ(PictureSize(file).y, 1280) << c.Name;
      // The clock moves a sixtieth of a second per frame: 30 frames give 0.5 s, and 0 frames leave
      // it at 0 although a picture is still made.
      EXPECT_DOUBLE_EQ(clock.Seconds(), c.Frames / 60.0) << c.Name;
    } else {
      EXPECT_NE(error.find(c.ExpectedError), std::string::npos) << c.Name << ": " << error;
      EXPECT_FALSE(std::filesystem::exists(file)) << c.Name;
    }
  }
}

// The colour at (x, y) of the picture in file.
Rgba PixelOf(const std::filesystem::path& file, int x, int y) {
  SDL_Surface* read = IMG_Load(file.c_str());
  if (read == nullptr) return {};
  // The file may load in another pixel layout; converting it to 32 bits makes the Uint32 indexing
  // below valid.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  Rgba c;
  SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &c.R, &c.G, &c.B, &c.A);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  return c;
}

TEST(FrontEndTest, ScreenshotsGoIntoTheirFolderUnderPlainNamesOnlyWithTheWorldUnderThem) {
  SampleResources resources;
  App app;
  ASSERT_TRUE(app.Game().LoadScene("SampleWorld"));
  app.Step(1.0 / 60);
  SampleWorldMap map;
  // The hook works on this app, and its callback holds the map by reference, so both must outlive
  // it.
  ScriptRunner::ScreenshotHook screenshot =
      FrontEnd::ScreenshotsInto(app, resources.Scratch() / "shots", [&map](const World&) { return map.Layers(); });
  const base::Result<> saved = screenshot("world");
  EXPECT_TRUE(saved) << saved.Error().Message;
  std::filesystem::path file = resources.Scratch() / "shots" / "world.png";
  EXPECT_EQ(PictureSize(file).x, 720);
  Rgba water = PixelOf(file, 360 + 96, 660);  // the lake, right of the token at the screen's centre
  // Compares blue with red rather than naming an exact shade, so the water may be redrawn without
  // breaking the test.
  EXPECT_GT(water.B, water.R + 40);
  // An empty name, the two dot names and names with either kind of slash are all refused as bad
  // arguments.
  for (const char* name : {"", ".", "..", "../outside", "sub/inside", "back\\slash"}) {
    const base::Result<> refused = screenshot(name);
    ASSERT_FALSE(refused) << "'" << name << "' was taken";
    EXPECT_EQ(refused.Error().Kind, base::ErrorKind::BadArgument) << name;
  }
  // Seen from the shots folder, "../outside" would have landed here, one level up.
  EXPECT_FALSE(std::filesystem::exists(resources.Scratch() / "outside.png"));
}

}  // namespace
}  // namespace engine::sdl::testing
