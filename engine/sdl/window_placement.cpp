/*
 * Saves the window rectangle as four integer settings and turns them back into a rectangle,
 * refusing one that is incomplete, too small or barely on a display. Both directions use the same
 * keys, so what Remember writes is what Restore judges.
 */
#include "engine/sdl/window_placement.h"

#include <algorithm>

namespace engine::sdl {

namespace {
constexpr const char* XKey = "WindowX";
constexpr const char* YKey = "WindowY";
constexpr const char* WidthKey = "WindowWidth";
constexpr const char* HeightKey = "WindowHeight";
}  // namespace

std::optional<SDL_Rect> WindowPlacement::Restore(const Settings& settings, std::span<const SDL_Rect> displays) {
  for (const char* key : {XKey, YKey, WidthKey, HeightKey})
    if (!settings.Has(key)) return std::nullopt;
  const SDL_Rect place{settings.GetInt(XKey), settings.GetInt(YKey), settings.GetInt(WidthKey), settings.GetInt(HeightKey)};
  if (place.w < MinimumSize || place.h < MinimumSize) return std::nullopt;
  // The overlap must reach the minimum both ways on a single display; strips are not added up. A
  // window showing 60 columns on each of two displays is refused.
  const bool seen = std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& display) {
    SDL_Rect common;
    return SDL_IntersectRect(&place, &display, &common) == SDL_TRUE && common.w >= MinimumVisible &&
           common.h >= MinimumVisible;
  });
  if (!seen) return std::nullopt;
  return place;
}

void WindowPlacement::Remember(Settings& settings, const SDL_Rect& place) {
  const SDL_Rect before{settings.GetInt(XKey, -1), settings.GetInt(YKey, -1), settings.GetInt(WidthKey, -1),
                        settings.GetInt(HeightKey, -1)};
  if (SDL_RectEquals(&before, &place) == SDL_TRUE) return;  // every change writes the file: write only changes
  settings.SetInt(XKey, place.x);
  settings.SetInt(YKey, place.y);
  settings.SetInt(WidthKey, place.w);
  settings.SetInt(HeightKey, place.h);
}

}  // namespace engine::sdl
