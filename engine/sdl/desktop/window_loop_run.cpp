/*
 * Keeps the desktop window taking turns until one returns false.
 */
#include "engine/sdl/window_loop.h"

namespace engine::sdl {

void WindowLoop::Run() {
  while (Turn(NextWaitMilliseconds())) {
  }
}

}  // namespace engine::sdl
