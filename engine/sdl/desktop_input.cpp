/*
 * Sorts SDL events into calls on a FrameSource. Translate returns true for an event it has used up
 * and false for one that others must still see. Pointer carries the position from mouse motion
 * over to the wheel.
 */
#include "engine/sdl/desktop_input.h"

#include <SDL_touch.h>

#include <optional>

namespace engine::sdl {

namespace {
std::optional<Key> KeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    // Repeats are dropped here, so holding the key acts once; the directions below let them
    // through.
    case SDLK_ESCAPE: return key.repeat ? std::nullopt : std::optional(Key::Escape);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key.repeat ? std::nullopt : std::optional(Key::Enter);
    default: break;
  }
  // Scancodes name places, not letters: the W place means up on a French keyboard too, where it
  // types Z.
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: return Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: return Key::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: return Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: return Key::Right;
    default: return std::nullopt;
  }
}
}  // namespace

bool DesktopInput::Translate(const SDL_Event& event, FrameSource& source) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (std::optional<Key> key = KeyOf(event.key)) source.KeyPress(*key);
      return true;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches, marked with this id; a finger must not move
      // the wheel's position.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        Pointer = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      return false;  // the touches want it too
    case SDL_MOUSEWHEEL: {
      const float lines = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (lines != 0) source.Wheel(Pointer, lines);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_RIGHT) return false;
      source.SecondaryClick({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      return true;
    default: return false;
  }
}

}  // namespace engine::sdl
