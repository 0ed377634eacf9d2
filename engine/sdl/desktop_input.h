// The desktop's keyboard and mouse extras as the game hears them: Escape, Enter (and the keypad's), the arrows
// and the W A S D places as directions (held keys repeat, as a held arrow walks on), the wheel at the pointer,
// and the secondary (right) button. Touches and the primary button stay with TouchTranslator.
#pragma once

#include <SDL_events.h>

#include "engine/sdl/frame_source.h"

namespace engine::sdl {

class DesktopInput {
 public:
  // Hands the event to source when it is one of these; true when it was.
  bool Translate(const SDL_Event& event, FrameSource& source);

 private:
  SDL_FPoint Pointer{};  // where the mouse was last seen, in logical pixels
};

}  // namespace engine::sdl
