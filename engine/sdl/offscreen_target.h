// A picture to draw into with no display: SDL's software renderer on a surface of the logical screen's size,
// saved as PNG. The headless runner's screenshots, the command-line renderer and the pixel tests use it.
#pragma once

#include <filesystem>

#include "engine/sdl/rgba.h"
#include "engine/sdl/screen_size.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class OffscreenTarget {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or its renderer.
  explicit OffscreenTarget(int width = LogicalWidth, int height = LogicalHeight);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* Renderer() const { return SoftwareRenderer; }
  // The colour drawn at (x, y) so far; transparent black outside the picture.
  Rgba PixelAt(int x, int y) const;
  // Writes the picture as PNG, making the folder if needed; throws std::runtime_error naming the file.
  void SavePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* Surface = nullptr;
  SDL_Renderer* SoftwareRenderer = nullptr;
};

}  // namespace engine::sdl
