// Turns SDL's finger and mouse events into touches in logical pixels: began, moved, ended. The mouse acts as
// one finger while its left button is held. Mouse events that SDL makes up from a finger are dropped, so a tap
// is never seen twice. (Telling a drag from a tap is the interface's part: see engine::EventSystem.)
#pragma once

#include <SDL_events.h>
#include <SDL_rect.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/sdl/screen_size.h"

namespace engine::sdl {

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
  int FingerId = 0;  // 0, 1, ... for fingers in the order they came down (the lowest free number); -1 the mouse
  TouchPhase Phase = TouchPhase::Began;
  SDL_FPoint Position{};  // logical pixels
};

class TouchTranslator {
 public:
  static constexpr int MouseFingerId = -1;

  // The touch an event makes, if any. Events from SDL with the renderer's logical size set carry logical
  // mouse positions and finger positions normalized to the logical screen.
  std::optional<TouchEvent> Translate(const SDL_Event& event);
  // Ends every touch in progress (focus lost, window hidden): the touches a screen will never see end.
  std::vector<TouchEvent> EndAll();

 private:
  struct Track {
    int FingerId;
    SDL_FPoint Last;
  };
  // Sources are SDL's finger ids, and MouseSource for the mouse.
  static constexpr int64_t MouseSource = INT64_MIN;
  std::optional<TouchEvent> Began(int64_t source, SDL_FPoint position);
  std::optional<TouchEvent> Moved(int64_t source, SDL_FPoint position);
  std::optional<TouchEvent> Ended(int64_t source, SDL_FPoint position);
  int FreeFingerId() const;

  std::map<int64_t, Track> Touches;  // by source
};

}  // namespace engine::sdl
