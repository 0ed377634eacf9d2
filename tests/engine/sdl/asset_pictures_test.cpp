// Every picture shipped under assets/Sprites reads with the game's own loader and has ink at the smallest
// size the interface draws it (48 x 48): a drawing the loader's SVG reader cannot follow shows up as blank.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/resources.h"
#include "engine/sdl/sdl_session.h"

namespace engine::sdl {
namespace {

constexpr int SmallestSide = 48;

// The share of the picture's pixels that are more than faintly visible.
double InkShare(SDL_Surface* read) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  int inked = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) inked += row[x * 4 + 3] > 32 ? 1 : 0;
  }
  double share = static_cast<double>(inked) / (rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

TEST(AssetPicturesTest, EveryPictureReadsAndHasInkAtTheSmallestSize) {
  SdlSession session(SdlSession::Display::Offscreen);
  std::filesystem::path sprites = Resources::Root() / "Sprites";
  ASSERT_TRUE(std::filesystem::is_directory(sprites)) << sprites;
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sprites)) {
    std::string extension = entry.path().extension().string();
    if (extension != ".svg" && extension != ".png") continue;
    ++pictures;
    SDL_Surface* read = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(entry.path().c_str(), "rb")) {
      read = extension == ".svg" ? IMG_LoadSizedSVG_RW(file, SmallestSide, SmallestSide) : IMG_Load_RW(file, 0);
      SDL_RWclose(file);
    }
    if (read == nullptr) {
      ADD_FAILURE() << entry.path() << " cannot be read: " << IMG_GetError();
      continue;
    }
    EXPECT_GT(InkShare(read), 0.01) << entry.path() << " is blank at " << SmallestSide << " px";
    SDL_FreeSurface(read);
  }
  EXPECT_GT(pictures, 0) << "no picture under " << sprites;
}

}  // namespace
}  // namespace engine::sdl
