/*
 * Keeps a track for each finger or mouse press in progress and turns SDL events into touches with
 * small, stable finger numbers. Translate reduces an event to a source and a logical position,
 * then Began, Moved or Ended updates Touches. A move or an end for a source with no track yields
 * nothing, which is how hovering and late ends after EndAll fall away.
 */
#include "engine/sdl/touch_translator.h"

#include <SDL_touch.h>

#include <vector>

namespace engine::sdl {

namespace {
// Finger positions come as fractions of the screen: x 0.5 of a width of 720 gives 360.
SDL_FPoint FingerPosition(const SDL_TouchFingerEvent& finger) {
  return {finger.x * LogicalWidth, finger.y * LogicalHeight};
}

SDL_FPoint MousePosition(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

std::optional<TouchEvent> TouchTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN: return Began(event.tfinger.fingerId, FingerPosition(event.tfinger));
    case SDL_FINGERMOTION: return Moved(event.tfinger.fingerId, FingerPosition(event.tfinger));
    case SDL_FINGERUP: return Ended(event.tfinger.fingerId, FingerPosition(event.tfinger));
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return Began(MouseSource, MousePosition(event.button.x, event.button.y));
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return Moved(MouseSource, MousePosition(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return Ended(MouseSource, MousePosition(event.button.x, event.button.y));
    default: return std::nullopt;
  }
}

int TouchTranslator::FreeFingerId() const {
  // The mouse's -1 is below the first candidate and cannot collide. With fingers 0, 1 and 2 down,
  // lifting 1 makes 1 the next number given.
  for (int candidate = 0;; ++candidate) {
    bool taken = false;
    for (const auto& [source, track] : Touches) taken = taken || track.FingerId == candidate;
    if (!taken) return candidate;
  }
}

std::optional<TouchEvent> TouchTranslator::Began(int64_t source, SDL_FPoint position) {
  // A source already down that begins again lost its end somewhere: it starts afresh under its number.
  auto found = Touches.find(source);
  int fingerId = found != Touches.end()   ? found->second.FingerId
                 : source == MouseSource ? MouseFingerId
                                          : FreeFingerId();
  Touches.insert_or_assign(source, Track{fingerId, position});
  return TouchEvent{fingerId, TouchPhase::Began, position};
}

std::optional<TouchEvent> TouchTranslator::Moved(int64_t source, SDL_FPoint position) {
  auto found = Touches.find(source);
  if (found == Touches.end()) return std::nullopt;  // a mouse moving with no button held, or a stray finger
  Track& track = found->second;
  if (position.x == track.Last.x && position.y == track.Last.y) return std::nullopt;
  track.Last = position;
  return TouchEvent{track.FingerId, TouchPhase::Moved, position};
}

std::optional<TouchEvent> TouchTranslator::Ended(int64_t source, SDL_FPoint position) {
  auto found = Touches.find(source);
  if (found == Touches.end()) return std::nullopt;
  // The number is copied out before erase destroys the track.
  TouchEvent ended{found->second.FingerId, TouchPhase::Ended, position};
  Touches.erase(found);
  return ended;
}

std::vector<TouchEvent> TouchTranslator::EndAll() {
  std::vector<TouchEvent> ended;
  // The last known position is used, as no event supplies one here. The mouse comes first because
  // its source is the smallest key.
  for (const auto& [source, track] : Touches) ended.push_back({track.FingerId, TouchPhase::Ended, track.Last});
  Touches.clear();
  return ended;
}

}  // namespace engine::sdl
