#include <emscripten.h>

#include "engine/sdl/window_loop.h"

namespace engine::sdl {

void WindowLoop::Run() {
  // The browser calls a turn before each of its display's frames (requestAnimationFrame); the turn never waits,
  // as the page must hand the thread back at once. simulate_infinite_loop: this call does not return, so the
  // front end's objects on the stack stay for as long as the page lives.
  emscripten_set_main_loop_arg([](void* loop) { static_cast<WindowLoop*>(loop)->Turn(0); }, this, 0, 1);
}

}  // namespace engine::sdl
