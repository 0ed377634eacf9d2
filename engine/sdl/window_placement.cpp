#include "engine/sdl/window_placement.h"

#include <algorithm>

namespace engine::sdl {

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
}  // namespace

std::optional<SDL_Rect> WindowPlacement::Restore(const Settings& settings, std::span<const SDL_Rect> displays) {
  for (const char* key : {kX, kY, kWidth, kHeight})
    if (!settings.Has(key)) return std::nullopt;
  const SDL_Rect place{settings.GetInt(kX), settings.GetInt(kY), settings.GetInt(kWidth), settings.GetInt(kHeight)};
  if (place.w < MinimumSize || place.h < MinimumSize) return std::nullopt;
  const bool seen = std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& display) {
    SDL_Rect common;
    return SDL_IntersectRect(&place, &display, &common) == SDL_TRUE && common.w >= MinimumVisible &&
           common.h >= MinimumVisible;
  });
  if (!seen) return std::nullopt;
  return place;
}

void WindowPlacement::Remember(Settings& settings, const SDL_Rect& place) {
  const SDL_Rect before{settings.GetInt(kX, -1), settings.GetInt(kY, -1), settings.GetInt(kWidth, -1),
                        settings.GetInt(kHeight, -1)};
  if (SDL_RectEquals(&before, &place) == SDL_TRUE) return;  // every change writes the file: write only changes
  settings.SetInt(kX, place.x);
  settings.SetInt(kY, place.y);
  settings.SetInt(kWidth, place.w);
  settings.SetInt(kHeight, place.h);
}

}  // namespace engine::sdl
