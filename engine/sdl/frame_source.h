// What the front end shows and feeds, seen from outside: a running game that takes touches and focus
// changes, steps one frame at a time, and says what its frame looks like.
#pragma once

#include "engine/input/key.h"
#include "engine/sdl/render_list.h"
#include "engine/sdl/touch_translator.h"

namespace engine::sdl {

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void Touch(const TouchEvent& touch) = 0;
  virtual void Focus(bool hasFocus) = 0;
  // The desktop's extras (see DesktopInput); a source that has no use for them ignores them.
  virtual void KeyPress(Key) {}
  virtual void Wheel(SDL_FPoint /*at*/, float /*lines*/) {}
  virtual void SecondaryClick(SDL_FPoint /*at*/) {}
  // Runs one frame of the game covering seconds of time.
  virtual void Step(double seconds) = 0;
  // The frame as it stands after the last step.
  virtual RenderList Frame() = 0;
  // Whether frames must keep coming though the picture may not have changed yet (input waiting for a frame,
  // content coasting).
  virtual bool WantsFrames() const = 0;
  // The app closes or goes to the background: what waits to be sent goes now (App::Flush); frames go on
  // while Flushing(), and the window closes only once it is false.
  virtual void Flush() {}
  virtual bool Flushing() const { return false; }
  // The game asked to close (it has flushed already): the window closes as when the player closes it.
  virtual bool QuitRequested() const { return false; }
};

}  // namespace engine::sdl
