// A logical screen drawn offscreen by the software renderer, with pictures made by each test in a folder of
// its own that stands in for the app's resources.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/error_log.h"
#include "engine/platform/resources.h"
#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/texture_cache.h"
#include "tests/engine/sdl/rgba_printer.h"

namespace engine::sdl::testing {

// The SDL session is shared by the whole suite, while the folder, target, caches and painter are
// made anew for each test. A test writes its pictures with WriteSvg or WritePng, draws through
// Paint and reads pixels back from Target.
class DrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Session = std::make_unique<SdlSession>(SdlSession::Display::Offscreen); }
  static void TearDownTestSuite() { Session.reset(); }

  // The process id and the suite and test names make the folder unique among tests running at
  // once. A folder left under the same name is removed first, so that no old picture is found.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = std::filesystem::temp_directory_path() /
             ("tierlands-sdl-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    // The resources' root is shared by the whole process, so it is kept here and put back in
    // TearDown.
    PreviousRoot = Resources::Root();
    Resources::SetRoot(Folder);
    ErrorLog::SetEchoToStderr(false);
    // Empties the log, so that a test counting its errors does not count earlier ones.
    ErrorLog::TakeRecent();
    // The order counts: both caches take the target's renderer, and the painter takes the renderer
    // and both caches.
    Target = std::make_unique<OffscreenTarget>();
    Textures = std::make_unique<TextureCache>(Target->Renderer());
    Glyphs = std::make_unique<GlyphCache>(Target->Renderer(), GlyphCache::FontFiles::Default());
    Paint = std::make_unique<Painter>(Target->Renderer(), *Textures, *Glyphs);
    Paint->BeginFrame({0, 0, 0, 255});
  }

  void TearDown() override {
    // The reverse of the order in SetUp: the painter goes before the caches it was given, and the
    // caches before the target that owns their renderer.
    Paint.reset();
    Glyphs.reset();
    Textures.reset();
    Target.reset();
    Resources::SetRoot(PreviousRoot);
    ErrorLog::SetEchoToStderr(true);
    std::filesystem::remove_all(Folder);
  }

  // A picture file at the resource path, as SVG text.
  void WriteSvg(const std::string& path, const std::string& svg) {
    // The path is a resource path without extension, and its folders are made on the way:
    // "Sprites/Ring" becomes Sprites/Ring.svg under Folder.
    std::filesystem::path file = Folder / (path + ".svg");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << svg;
  }

  // A width x height PNG at the resource path: colour inside, border colour on its outer `border` pixels.
  void WritePng(const std::string& path, int width, int height, Rgba inside, Rgba edge = {}, int border = 0) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // With width 30 and border 10, columns 0 to 9 and 20 to 29 take the edge colour and 10 to
        // 19 the inside one. With border 0 no pixel is on the edge.
        bool onEdge = x < border || y < border || x >= width - border || y >= height - border;
        Rgba c = onEdge ? edge : inside;
        // The pitch counts bytes and may exceed the width, so it is divided by 4 to step in whole
        // 32-bit pixels.
        static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
            SDL_MapRGBA(surface->format, c.R, c.G, c.B, c.A);
      }
    }
    std::filesystem::path file = Folder / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
  }

  // Alpha is not compared. The default tolerance of 3 absorbs rounding in blending: 128 passes for
  // an expected 127, 131 does not.
  static bool Near(Rgba actual, Rgba expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.R, expected.R) && close(actual.G, expected.G) && close(actual.B, expected.B);
  }

  static inline std::unique_ptr<SdlSession> Session;
  std::filesystem::path Folder;
  std::filesystem::path PreviousRoot;
  std::unique_ptr<OffscreenTarget> Target;
  std::unique_ptr<TextureCache> Textures;
  std::unique_ptr<GlyphCache> Glyphs;
  std::unique_ptr<Painter> Paint;
};

}  // namespace engine::sdl::testing

