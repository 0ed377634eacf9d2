// The on-screen keyboard of a touch device, shown while a text field is edited. SDL's text input brings it up
// where SDL runs as the system's own app; a browser page needs its own: a hidden text box of the page, focused
// under the field, whose typing comes back as SDL's text and key events (sdl/web/).
#pragma once

#include <SDL_rect.h>

namespace engine::sdl {

// fieldRect: the field in window pixels.
void ShowScreenKeyboard(const SDL_Rect& fieldRect);
void HideScreenKeyboard();

}  // namespace engine::sdl
