// Frames drawn with no display into PNG files: the SDL session in its offscreen form, a picture of the logical
// screen's size and the drawing caches over it. One per process; the headless runner's screenshots and the
// command-line renderer use it.
#pragma once

#include <filesystem>

#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/render_list.h"
#include "engine/sdl/renderer_resources.h"
#include "engine/sdl/sdl_session.h"

namespace engine::sdl {

class OffscreenRenderer {
 public:
  // Throws std::runtime_error when SDL or the font cannot start.
  OffscreenRenderer();

  void Draw(const RenderList& frame);
  // Writes the last frame drawn to file (folders made as needed); throws std::runtime_error naming the file.
  void SavePng(const std::filesystem::path& file) const { Picture.SavePng(file); }
  // The picture of the last frame drawn.
  const OffscreenTarget& Target() const { return Picture; }

 private:
  SdlSession Session;
  OffscreenTarget Picture;
  RendererResources Drawing;
};

}  // namespace engine::sdl
