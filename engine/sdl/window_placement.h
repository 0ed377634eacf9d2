// Where the window was on the desktop and how large, kept in the stored settings (WindowX, WindowY,
// WindowWidth, WindowHeight) so the next start opens it the same way. A stored place is taken only when it
// is large enough and a good part of it lies on one of the desktop's displays now: a display unplugged since
// must not leave the window out of sight.
#pragma once

#include <SDL_rect.h>

#include <optional>
#include <span>

#include "engine/platform/settings.h"

namespace engine::sdl {

class WindowPlacement {
 public:
  static constexpr int MinimumSize = 160;    // smaller stored sizes are a damaged setting
  static constexpr int MinimumVisible = 96;  // of width and of height, on one display

  // The stored place, if any and still usable on these displays (their usable bounds).
  static std::optional<SDL_Rect> Restore(const Settings& settings, std::span<const SDL_Rect> displays);
  static void Remember(Settings& settings, const SDL_Rect& place);
};

}  // namespace engine::sdl
